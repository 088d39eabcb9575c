/*
 * Turns a chunked model file, held whole in memory, into a tree of entities with surfaces, brushes
 * and textures. LoadAnimMesh reads the bytes and hands them to the loader, which descends through
 * the nested chunks; a nested chunk gets its own reader bounded by its length, so a wrong count
 * inside it cannot reach its neighbours. Textures, brushes and vertices are looked up the moment
 * an index refers to them, so their lists must come before their users in the file. A failure
 * travels up as false to Model, which undoes what was made.
 */
#include "platform/kit/model_loader.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/io/stream.h"
#include "platform/kit/mesh.h"
#include "platform/kit/texture.h"

namespace {

// Reads little-endian values from [at, end); any read past the end fails the reader.
class Reader {
  public:
    Reader(const std::uint8_t* at, const std::uint8_t* end) : at_(at), end_(end) {}

    bool Ok() const { return ok_; }
    bool AtEnd() const { return at_ >= end_; }
    std::size_t Left() const { return static_cast<std::size_t>(end_ - at_); }

    // Take has already moved at_ past the four bytes, hence the negative offsets. The top byte is
    // made unsigned before its shift, since 200 << 24 does not fit in an int. Bytes 2C 01 00 00
    // give 44 + 256 = 300; after a failure the result is 0.
    std::int32_t Int() {
        std::uint32_t v = 0;
        if (Take(4)) v = at_[-4] | at_[-3] << 8 | at_[-2] << 16 | std::uint32_t{at_[-1]} << 24;
        return static_cast<std::int32_t>(v);
    }
    float Float() {
        std::int32_t bits = Int();
        float v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    std::string String() {
        // The search ends with the payload, so a name without its closing zero fails the reader
        // instead of running into the next chunk.
        const std::uint8_t* zero = static_cast<const std::uint8_t*>(std::memchr(at_, 0, Left()));
        if (!ok_ || !zero) return Fail(), std::string();
        std::string text(at_, zero);
        at_ = zero + 1;
        return text;
    }
    std::string Tag() {
        if (!Take(4)) return {};
        return std::string(at_ - 4, at_);
    }
    // The next chunk's tag and a reader of its payload; this reader moves past it.
    std::optional<std::pair<std::string, Reader>> Chunk() {
        std::string tag = Tag();
        std::int32_t length = Int();
        if (!ok_ || length < 0 || static_cast<std::size_t>(length) > Left())
            return Fail(), std::nullopt;
        // The payload reader is separate, so this one lands on the next chunk however much of the
        // payload gets read; that is how unknown tags are skipped. A length of 20 moves it 28
        // bytes in all, tag and length included.
        Reader payload(at_, at_ + length);
        at_ += length;
        return std::make_pair(tag, payload);
    }

  private:
    bool Take(std::size_t n) {
        // On failure at_ stays put and ok_ remains false, so callers may read several values and
        // test Ok once. A loop that can fail must test Ok beside AtEnd, or it would not finish.
        if (!ok_ || Left() < n) return Fail(), false;
        at_ += n;
        return true;
    }
    void Fail() { ok_ = false; }

    const std::uint8_t* at_;
    const std::uint8_t* end_;
    bool ok_ = true;
};

// A vertex as the file gives it. The defaults stand where the flags leave out normals or colours:
// opaque white, with channels up to 255 and alpha up to 1.
struct Vertex {
    float position[3];
    float normal[3] = {0, 0, 0};
    float colour[4] = {255, 255, 255, 1};
    float uv[2][2] = {{0, 0}, {0, 0}};
};

class Loader {
    static constexpr int kMaxDepth = 64;  // nested nodes; deeper files are refused

  public:
    explicit Loader(std::string folder) : folder_(std::move(folder)) {}

    // nullptr when the file breaks anywhere; whatever it had made by then leaves the world.
    std::shared_ptr<TMesh> Model(Reader file, Ref<TEntity> parent) {
        if (Parse(file, parent)) return root_;
        // If RootNode failed, it has freed its mesh itself and root_ is null; a root is here when
        // a later chunk broke.
        FreeEntity(root_);
        for (const auto& tex : textures_) FreeTexture(tex);
        return nullptr;
    }

  private:
    bool Parse(Reader file, Ref<TEntity> parent) {
        auto top = file.Chunk();
        if (!top || top->first != "BB3D") return false;
        Reader& body = top->second;
        // Read just to step past it: the value is not compared with anything.
        body.Int();  // version
        while (body.Ok() && !body.AtEnd()) {
            auto chunk = body.Chunk();
            if (!chunk) return false;
            auto& [tag, payload] = *chunk;
            bool ok = true;
            // Unknown tags, and a NODE after the first, are passed over with ok still true.
            if (tag == "TEXS")
                ok = Textures(payload);
            else if (tag == "BRUS")
                ok = Brushes(payload);
            else if (tag == "NODE" && !root_)
                ok = (root_ = RootNode(payload, parent)) != nullptr;
            if (!ok) return false;
        }
        return body.Ok();
    }

    bool Textures(Reader r) {
        while (r.Ok() && !r.AtEnd()) {
            std::string file = r.String();
            int flags = r.Int(), blend = r.Int();
            float x = r.Float(), y = r.Float(), sx = r.Float(), sy = r.Float(), angle = r.Float();
            if (!r.Ok()) return false;
            // Keeps the bare file name whichever slash it was written with: "art\rock.png" becomes
            // "rock.png". Without a slash, npos + 1 wraps to 0 and the whole name stays.
            std::size_t slash = file.find_last_of("/\\");
            auto tex =
                file.empty() ? nullptr : LoadTexture(folder_ + file.substr(slash + 1), flags);
            if (tex) {
                TextureBlend(tex, blend);
                PositionTexture(tex, x, y);
                ScaleTexture(tex, sx, sy);
                RotateTexture(tex, angle);
            }
            // A texture that did not load is stored as null too, because brushes refer to textures
            // by position.
            textures_.push_back(tex);
        }
        return r.Ok();
    }

    bool Brushes(Reader r) {
        // Texture ids per brush, not the number of brushes, which run to the end of the chunk. The
        // limit keeps a wild value from making the inner loop spin billions of times.
        int count = r.Int();
        if (count < 0 || count > kTextureLayers * 64) return false;
        while (r.Ok() && !r.AtEnd()) {
            auto brush = std::make_shared<TBrush>();
            brush->name = r.String();
            brush->red = r.Float() * 255, brush->green = r.Float() * 255,
            brush->blue = r.Float() * 255;
            brush->alpha = r.Float();
            brush->shine = r.Float();
            brush->blend = r.Int();
            brush->fx = r.Int();
            for (int i = 0; i < count; ++i) {
                // Ids beyond the last layer are still read, so that the next brush starts at the
                // right byte. An id outside the list, such as -1, leaves its layer alone.
                int id = r.Int();
                if (id >= 0 && id < static_cast<int>(textures_.size()) && i < kTextureLayers)
                    BrushTexture(brush, textures_[id], 0, i);
            }
            if (!r.Ok()) return false;
            brushes_.push_back(brush);
        }
        return r.Ok();
    }

    std::shared_ptr<TBrush> BrushAt(int id) const {
        return id >= 0 && id < static_cast<int>(brushes_.size()) ? brushes_[id] : nullptr;
    }

    // Name, position, scale and rotation, then the node's chunks.
    bool NodeBody(Reader& r, TEntity& entity) {
        r.String();
        // These ten floats and the name are what ChildNode's scan steps over, so the two must
        // change together.
        float p[3], s[3], q[4];
        for (float& v : p) v = r.Float();
        for (float& v : s) v = r.Float();
        for (float& v : q) v = r.Float();
        if (!r.Ok()) return false;
        PositionEntity(&entity, p[0], p[1], p[2]);
        ScaleEntity(&entity, s[0], s[1], s[2]);
        // The file stores w first. Dividing by the length makes the matrix a pure rotation; a zero
        // quaternion stays as it is and yields the identity. For w = z = 0.7071 the first row
        // comes to (0, -1, 0), a quarter turn about z.
        double w = q[0], x = q[1], y = q[2], z = q[3];
        double n = std::sqrt(w * w + x * x + y * y + z * z);
        if (n > 0) w /= n, x /= n, y /= n, z /= n;
        entity.SetLocalRotation(
            {{{1 - 2 * (y * y + z * z), 2 * (x * y - w * z), 2 * (x * z + w * y)},
              {2 * (x * y + w * z), 1 - 2 * (x * x + z * z), 2 * (y * z - w * x)},
              {2 * (x * z - w * y), 2 * (y * z + w * x), 1 - 2 * (x * x + y * y)}}});
        return true;
    }

    std::shared_ptr<TMesh> RootNode(Reader r, Ref<TEntity> parent) {
        auto mesh = CreateMesh(parent);
        if (!NodeBody(r, *mesh) || !NodeChunks(r, *mesh, 0)) {
            FreeEntity(mesh);
            return nullptr;
        }
        return mesh;
    }

    bool NodeChunks(Reader& r, TEntity& entity, int depth) {
        while (r.Ok() && !r.AtEnd()) {
            auto chunk = r.Chunk();
            if (!chunk) return false;
            auto& [tag, payload] = *chunk;
            auto* mesh = dynamic_cast<TMesh*>(&entity);
            // Once the mesh has a surface, further MESH chunks of the node are skipped.
            if (tag == "MESH" && mesh && mesh->surfaces.empty()) {
                if (!Mesh(payload, *mesh)) return false;
            } else if (tag == "NODE") {
                // The root's chunks are read at depth 0, so children nest at most 64 deep; this
                // bounds the recursion and the stack it takes.
                if (depth >= kMaxDepth || !ChildNode(payload, entity, depth + 1)) return false;
            }
        }
        return r.Ok();
    }

    bool ChildNode(Reader r, TEntity& parent, int depth) {
        // A node is a mesh when one of its chunks is "MESH".
        bool hasMesh = false;
        // Looks ahead on a copy, because the entity's type must be settled before the body is
        // applied to it. r stays at the name; a broken chunk ends the scan and is met again, and
        // reported, by the real pass.
        Reader scan = r;
        scan.String();
        for (int i = 0; i < 10; ++i) scan.Float();
        while (scan.Ok() && !scan.AtEnd()) {
            auto chunk = scan.Chunk();
            if (chunk && chunk->first == "MESH") hasMesh = true;
        }
        std::shared_ptr<TEntity> node;
        if (hasMesh)
            node = CreateMesh(&parent);
        else
            node = CreatePivot(&parent);
        return NodeBody(r, *node) && NodeChunks(r, *node, depth);
    }

    bool Mesh(Reader r, TMesh& mesh) {
        int meshBrush = r.Int();
        std::vector<Vertex> vertices;
        while (r.Ok() && !r.AtEnd()) {
            auto chunk = r.Chunk();
            if (!chunk) return false;
            auto& [tag, payload] = *chunk;
            // Triangles are checked against the vertices read so far, so VRTS has to precede the
            // TRIS chunks that use it; a second VRTS replaces the list.
            if (tag == "VRTS" && !Vertices(payload, vertices)) return false;
            if (tag == "TRIS" && !Triangles(payload, vertices, meshBrush, mesh)) return false;
        }
        return r.Ok();
    }

    static bool Vertices(Reader r, std::vector<Vertex>& vertices) {
        int flags = r.Int(), sets = r.Int(), size = r.Int();
        if (!r.Ok() || sets < 0 || sets > 8 || size < 0 || size > 4) return false;
        // Floats per vertex: flags 3 with one set of two coordinates makes 3 + 3 + 4 + 2 = 12, or
        // 48 bytes. The limits above keep the product small, and the 3 keeps the divisor from
        // being zero.
        std::size_t floats = 3 + (flags & 1 ? 3 : 0) + (flags & 2 ? 4 : 0) + sets * size;
        if (r.Left() % (floats * 4) != 0) return false;
        vertices.clear();
        vertices.reserve(r.Left() / (floats * 4));
        // The length is a whole number of vertices, so no read here can fail and AtEnd alone ends
        // the loop.
        while (!r.AtEnd()) {
            Vertex v;
            for (float& c : v.position) c = r.Float();
            if (flags & 1)
                for (float& c : v.normal) c = r.Float();
            if (flags & 2) {
                for (int i = 0; i < 3; ++i) v.colour[i] = r.Float() * 255;
                v.colour[3] = r.Float();
            }
            for (int set = 0; set < sets; ++set)
                for (int k = 0; k < size; ++k) {
                    // Sets and components that Vertex has no room for are read all the same, to
                    // stay in step with the data.
                    float c = r.Float();
                    if (set < 2 && k < 2) v.uv[set][k] = c;
                }
            // With fewer than two sets, the second repeats the first.
            if (sets < 2) v.uv[1][0] = v.uv[0][0], v.uv[1][1] = v.uv[0][1];
            vertices.push_back(v);
        }
        return r.Ok();
    }

    bool Triangles(Reader r, const std::vector<Vertex>& vertices, int meshBrush, TMesh& mesh) {
        int brushId = r.Int();
        if (!r.Ok() || r.Left() % 12 != 0) return false;
        // The mesh's brush stands in just for a negative id; an id past the end of the list gives
        // no brush at all.
        auto brush = BrushAt(brushId >= 0 ? brushId : meshBrush);
        auto surface = CreateSurface(&mesh, brush);
        // The surface's index of each file vertex it uses: as many entries as corners, so that
        // many small triangle chunks over a large vertex list cost no more than one.
        std::unordered_map<int, int> local;
        while (!r.AtEnd()) {
            int corners[3];
            for (int& corner : corners) {
                int index = r.Int();
                if (index < 0 || index >= static_cast<int>(vertices.size())) return false;
                // The 0 is a placeholder, overwritten when the index is new. Triangles (5, 9, 2)
                // and (2, 9, 7) thus add four vertices for six corners.
                const auto [at, added] = local.try_emplace(index, 0);
                if (added) at->second = AddLoadedVertex(*surface, vertices[index]);
                corner = at->second;
            }
            surface->AddTriangle(corners[0], corners[1], corners[2]);
        }
        return r.Ok();
    }

    static int AddLoadedVertex(TSurface& surface, const Vertex& v) {
        int i =
            surface.AddVertex(v.position[0], v.position[1], v.position[2], v.uv[0][0], v.uv[0][1]);
        surface.SetNormal(i, v.normal[0], v.normal[1], v.normal[2]);
        surface.SetColour(i, v.colour[0], v.colour[1], v.colour[2], v.colour[3]);
        surface.SetTexCoords(i, v.uv[1][0], v.uv[1][1], 1);
        return i;
    }

    std::string folder_;
    std::shared_ptr<TMesh> root_;
    std::vector<std::shared_ptr<TTexture>> textures_;
    std::vector<std::shared_ptr<TBrush>> brushes_;
};

}  // namespace

std::shared_ptr<TMesh> LoadAnimMesh(const std::string& path, Ref<TEntity> parent) {
    auto stream = ReadFile(path);
    if (!stream) return nullptr;
    std::int64_t size = stream->Size();
    // A chunk header alone takes 8 bytes; the upper limit, 1 GiB, is tested before the buffer is
    // allocated.
    if (size < 8 || size > (std::int64_t{1} << 30)) return nullptr;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    if (stream->ReadBytes(bytes.data(), bytes.size()) != bytes.size()) return nullptr;
    // The slash is kept so that a texture's name can be appended directly: "models/asteroid.b3d"
    // gives "models/".
    std::size_t slash = path.find_last_of("/\\");
    Loader loader(slash == std::string::npos ? "" : path.substr(0, slash + 1));
    // The readers point into bytes, which must therefore outlive the parsing.
    return loader.Model(Reader(bytes.data(), bytes.data() + bytes.size()), parent);
}
