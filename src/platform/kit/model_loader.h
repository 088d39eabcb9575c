// LoadAnimMesh: meshes from chunked model files ("BB3D" with "TEXS", "BRUS", "NODE", "MESH",
// "VRTS", "TRIS" chunks, little-endian).
//
//   auto mesh = LoadAnimMesh("models/asteroid.b3d");   // nullptr when it does not load
//
// Nodes become entities under parent (the root node's mesh is the result; child nodes hang
// below it with their position, scale and rotation); each "TRIS" chunk becomes a surface
// painted with its brush; textures load from the file's folder, a texture that does not load
// leaves its layer empty. A file that is not a model, is cut short or holds an index out of
// range gives nullptr: every length and index is checked before it is used.
#pragma once

#include <memory>
#include <string>

#include "platform/kit/ref.h"

class TEntity;
class TMesh;

std::shared_ptr<TMesh> LoadAnimMesh(const std::string& path, Ref<TEntity> parent = nullptr);
