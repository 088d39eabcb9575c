// A hash of everything a mesh tree hands to GL: positions, normals, colours, coordinates and
// triangles of every surface, children first to last.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/kit/mesh.h"

// XORs in each byte before multiplying, as FNV-1a does, so the order of the bytes matters. The
// unsigned product wraps modulo 2^64.
inline void HashBytes(std::uint64_t& hash, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
}

// Takes the raw bytes and no length: an empty vector leaves the hash as it was, and 0.0 hashes
// differently from -0.0.
template <class T>
void HashVector(std::uint64_t& hash, const std::vector<T>& values) {
    HashBytes(hash, values.data(), values.size() * sizeof(T));
}

inline void HashEntity(std::uint64_t& hash, const TEntity& entity) {
    if (const auto* mesh = dynamic_cast<const TMesh*>(&entity))
        for (const auto& surface : mesh->surfaces) {
            HashVector(hash, surface->Positions());
            HashVector(hash, surface->Normals());
            HashVector(hash, surface->Colours());
            HashVector(hash, surface->TexCoords(0));
            HashVector(hash, surface->TexCoords(1));
            HashVector(hash, surface->Indices());
        }
    // Runs for entities that are not meshes too, so that meshes below them are still reached.
    for (const auto& child : entity.Children()) HashEntity(hash, *child);
}

inline std::uint64_t VertexHash(const TEntity& root) {
    std::uint64_t hash = 14695981039346656037ull;
    HashEntity(hash, root);
    return hash;
}
