// Everything the mirror image is drawn from, taken as bytes: the pieces and
// their squares, hover, selection and animation, the piece models, the
// textures (by name and last upload), the strength, the matrices and the
// viewport. Two equal records draw the same mirror image, so an unchanged
// one is kept instead of drawn again.
#pragma once

#include <cstring>
#include <type_traits>
#include <vector>

struct ModelRecord;

class MirrorInputs {
public:
    // The inputs as they stand now (GL state read back: call with the
    // context current, where the mirror pass would start).
    static MirrorInputs Current();

    bool operator==(const MirrorInputs& other) const { return m_bytes == other.m_bytes; }
    bool operator!=(const MirrorInputs& other) const { return !(*this == other); }

    // More inputs, for a record of a larger image drawn with the mirror's.
    template <typename T>
    void Add(const T& value)
    {
        static_assert(std::is_trivially_copyable<T>::value, "inputs are taken as their bytes");
        const size_t at = m_bytes.size();
        m_bytes.resize(at + sizeof value);
        std::memcpy(m_bytes.data() + at, &value, sizeof value);
    }
    template <typename T>
    void AddVector(const std::vector<T>& values)
    {
        Add(values.size());
        if (values.empty()) return;
        const size_t at = m_bytes.size();
        m_bytes.resize(at + values.size() * sizeof(T));
        std::memcpy(m_bytes.data() + at, values.data(), values.size() * sizeof(T));
    }
    // A model's geometry, colours, texture slots and polygons.
    void AddModel(const ModelRecord& m);
    // A texture by its name and its last upload.
    void AddTexture(unsigned int name);

private:
    std::vector<unsigned char> m_bytes;
};
