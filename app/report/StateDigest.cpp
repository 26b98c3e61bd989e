/*
 * Condenses the scene tree and two random generators into one 64-bit number, and collects such a
 * number as each game minute passes. EndFrame compares the clock with how many numbers are already
 * kept and, when the next is due, calls Of, which walks the scene from its roots, parents before
 * children. Write turns the collected list into text. The order of feeding is part of the result,
 * so changing it makes new lists incomparable with old ones.
 */
#include "report/StateDigest.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "foundation/Extensions.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace app {

namespace {

constexpr double kDigestPeriod = 60.0;

// FNV-1a: cheap, and a change of any byte shows.
class Fingerprint {
public:
    void Add(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            value_ ^= bytes[i];
            value_ *= 1099511628211ull;
        }
    }
    void Add(const std::string& text) { Add(text.data(), text.size()); }
    void Add(uint32_t number) { Add(&number, sizeof number); }
    // Hashes the bit pattern, so the smallest rounding difference shows, and 0.0 differs from
    // -0.0.
    void Add(float number) { Add(&number, sizeof number); }
    void Add(glm::vec3 v) {
        for (int i = 0; i < 3; ++i)
            Add(v[i]);
    }
    void Add(glm::quat q) {
        for (const float part : {q.x, q.y, q.z, q.w})
            Add(part);
    }
    uint64_t Value() const { return value_; }

private:
    uint64_t value_ = 14695981039346656037ull;
};

// Local placements only: reading a world placement would fill the transforms' caches, and the
// fingerprint must not change what it looks at.
void AddTree(Fingerprint& print, const platform::Transform& transform) {
    const platform::SceneObject& object = transform.Owner();
    print.Add(object.Name());
    // The cast is needed: a bare bool converts equally well to uint32_t and float, so the call
    // would be ambiguous.
    print.Add(static_cast<uint32_t>(object.ActiveSelf()));
    print.Add(transform.LocalPosition());
    print.Add(transform.LocalRotation());
    print.Add(transform.LocalScale());
    // The count keeps shapes apart: B as a child of A feeds 1 after A, B as its sibling feeds 0.
    print.Add(static_cast<uint32_t>(transform.ChildCount()));
    for (const platform::Transform* child : transform.Children())
        AddTree(print, *child);
}

// A generator's state is all of its future draws; two runs that drew differently differ here.
template <typename Generator>
void AddGenerator(Fingerprint& print, const Generator& generator) {
    std::ostringstream state;
    state << generator;
    print.Add(state.str());
}

}  // namespace

StateDigest::StateDigest(platform::Engine& engine) : engine_(engine), start_(engine.GetClock().Time()) {}

uint64_t StateDigest::Of(platform::Engine& engine) {
    Fingerprint print;
    AddGenerator(print, engine.Random());
    AddGenerator(print, IdleFramework::Extensions::rng());
    for (const platform::Transform* root : engine.GetScene().Roots())
        AddTree(print, *root);
    return print.Value();
}

void StateDigest::EndFrame(float) {
    const double seconds = engine_.GetClock().Time() - start_;
    // The due time follows from the list's length: with none kept it is 60 s, with one 120 s, so a
    // late frame does not shift later minutes.
    if (seconds >= kDigestPeriod * static_cast<double>(minutes_.size() + 1))
        minutes_.push_back(Of(engine_));
}

bool StateDigest::Write(const std::string& file, std::string& error) const {
    std::ofstream out(file, std::ios::trunc);
    for (size_t minute = 0; minute < minutes_.size(); ++minute) {
        char hex[17];
        std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(minutes_[minute]));
        out << minute + 1 << ',' << hex << '\n';
    }
    // Closing flushes the buffer first, so the check below catches a failed last write as well as
    // a failed open.
    out.close();
    if (out.fail()) {
        error = "could not write " + file;
        return false;
    }
    return true;
}

}  // namespace app
