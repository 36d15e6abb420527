/*
 * Drawing helpers for the data generator. An Image holds double-valued Rgb pixels, and every shape
 * fill goes through FillShape's 4x4 supersampling and Image::Blend. The file also has value noise,
 * FreeType text drawing, writers for 24-bit BMP and stored-block RGBA PNG, and directory creation.
 * Pixels stay unrounded doubles until GetBytes rounds and clamps them for output.
 */
#include "tools/gen_image.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sys/stat.h>

#include <ft2build.h>
#include FT_FREETYPE_H

Rgb Mix(Rgb a, Rgb b, double t)
{
    // Linear interpolation per channel: t = 0 gives a, t = 1 gives b, and Mix({0,0,0}, {200,0,0},
    // 0.25) gives red 50.
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb Scale(Rgb a, double f) { return {a.r * f, a.g * f, a.b * f}; }

Image::Image(int w, int h, Rgb fill) : m_w(w), m_h(h), m_px(static_cast<size_t>(w) * h, fill) {}

Rgb Image::Get(int x, int y) const
{
    // Outside the image the result is a value-initialized Rgb rather than an error.
    if (x < 0 || y < 0 || x >= m_w || y >= m_h) return {};
    return m_px[static_cast<size_t>(y) * m_w + x];
}

void Image::Set(int x, int y, Rgb c)
{
    if (x < 0 || y < 0 || x >= m_w || y >= m_h) return;
    m_px[static_cast<size_t>(y) * m_w + x] = c;
}

void Image::Blend(int x, int y, Rgb c, double a)
{
    // Writes outside the image and non-positive alpha are ignored. Alpha above 1 is capped, so the
    // colour can replace the pixel but never overshoot it.
    if (x < 0 || y < 0 || x >= m_w || y >= m_h || a <= 0.0) return;
    Rgb& p = m_px[static_cast<size_t>(y) * m_w + x];
    p = Mix(p, c, std::min(a, 1.0));
}

void Image::GetBytes(int x, int y, uint8_t out[3]) const
{
    const Rgb c = Get(x, y);
    const double v[3] = {c.r, c.g, c.b};
    // Rounds, then clamps each channel: 255.6 becomes 255 and -3 becomes 0.
    for (int k = 0; k < 3; ++k) out[k] = static_cast<uint8_t>(std::clamp(std::lround(v[k]), 0L, 255L));
}

void FillShape(Image& img, double x0, double y0, double x1, double y1,
               const std::function<bool(double, double)>& inside, Rgb c, double alpha)
{
    // The box is clipped to the image. One pixel is added past the ceiling of the right and bottom
    // edges, so shapes ending mid-pixel are still sampled.
    const int ix0 = std::max(0, static_cast<int>(std::floor(x0)));
    const int iy0 = std::max(0, static_cast<int>(std::floor(y0)));
    const int ix1 = std::min(img.Width(), static_cast<int>(std::ceil(x1)) + 1);
    const int iy1 = std::min(img.Height(), static_cast<int>(std::ceil(y1)) + 1);
    for (int y = iy0; y < iy1; ++y)
        for (int x = ix0; x < ix1; ++x) {
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx)
                    if (inside(x + (sx + 0.5) / 4.0, y + (sy + 0.5) / 4.0)) ++hits;
            // Coverage is the share of 16 sample points inside the shape. For example, 8 hits with
            // alpha 1 blends the colour at half strength.
            if (hits > 0) img.Blend(x, y, c, alpha * hits / 16.0);
        }
}

void FillPolygon(Image& img, const std::vector<Pt>& pts, Rgb c, double alpha)
{
    // Fewer than three points enclose nothing, so nothing is drawn.
    if (pts.size() < 3) return;
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (const Pt& p : pts) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    FillShape(img, x0, y0, x1, y1, [&](double x, double y) {
        bool in = false;  // even-odd rule
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            const Pt& a = pts[i];
            const Pt& b = pts[j];
            // Crossing test: an edge counts only when y lies between its ends, and then a.y
            // differs from b.y, so the division is by a non-zero value.
            if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
        }
        return in;
    }, c, alpha);
}

void FillEllipse(Image& img, double cx, double cy, double rx, double ry, Rgb c, double alpha)
{
    FillShape(img, cx - rx, cy - ry, cx + rx, cy + ry, [&](double x, double y) {
        const double dx = (x - cx) / rx, dy = (y - cy) / ry;
        return dx * dx + dy * dy <= 1.0;
    }, c, alpha);
}

void FillRing(Image& img, double cx, double cy, double rOuter, double rInner, Rgb c, double alpha)
{
    FillShape(img, cx - rOuter, cy - rOuter, cx + rOuter, cy + rOuter, [&](double x, double y) {
        // Points with inner radius ≤ distance ≤ outer radius are inside. An inner radius of 0
        // gives a filled disc.
        const double d = std::hypot(x - cx, y - cy);
        return d <= rOuter && d >= rInner;
    }, c, alpha);
}

void StrokeLine(Image& img, Pt a, Pt b, double width, Rgb c, double alpha)
{
    const double r = width / 2.0;
    FillShape(img, std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r,
              std::max(a.y, b.y) + r, [&](double x, double y) {
        const double vx = b.x - a.x, vy = b.y - a.y;
        const double len2 = vx * vx + vy * vy;
        // The sample is projected onto the segment, clamped to its ends, and measured to that
        // nearest point, which gives round caps. A zero-length segment draws a disc of radius
        // width / 2.
        double t = len2 > 0 ? ((x - a.x) * vx + (y - a.y) * vy) / len2 : 0.0;
        t = std::clamp(t, 0.0, 1.0);
        return std::hypot(x - (a.x + t * vx), y - (a.y + t * vy)) <= r;
    }, c, alpha);
}

void FillRoundRect(Image& img, double x0, double y0, double x1, double y1, double radius, Rgb c,
                   double alpha)
{
    FillShape(img, x0, y0, x1, y1, [&](double x, double y) {
        if (x < x0 || x > x1 || y < y0 || y > y1) return false;
        // Distance to the nearest point of the rectangle shrunk by radius. With x0 = 0, x1 = 10
        // and radius 2, the point (0.5, 0.5) clamps to (2, 2), about 2.12 away, so that corner
        // pixel stays out.
        const double cx = std::clamp(x, x0 + radius, x1 - radius);
        const double cy = std::clamp(y, y0 + radius, y1 - radius);
        return std::hypot(x - cx, y - cy) <= radius;
    }, c, alpha);
}

uint32_t HashInt(uint32_t v)
{
    v ^= v >> 16;
    v *= 0x7feb352dU;
    v ^= v >> 15;
    v *= 0x846ca68bU;
    v ^= v >> 16;
    return v;
}

namespace {
double Lattice(int x, int y, uint32_t seed)
{
    const uint32_t h = HashInt(static_cast<uint32_t>(x) * 73856093U ^ static_cast<uint32_t>(y) * 19349663U ^
                               HashInt(seed));
    // The low 24 bits of the hash are scaled to a value from 0 to 1.
    return (h & 0xFFFFFF) / double(0xFFFFFF);
}
double Smooth(double t) { return t * t * (3.0 - 2.0 * t); }
}  // namespace

double Noise2(double x, double y, uint32_t seed)
{
    const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    // Smoothstep weights flatten the blend near lattice points, so the four corner values join
    // without creases.
    const double fx = Smooth(x - ix), fy = Smooth(y - iy);
    const double a = Lattice(ix, iy, seed), b = Lattice(ix + 1, iy, seed);
    const double c = Lattice(ix, iy + 1, seed), d = Lattice(ix + 1, iy + 1, seed);
    // Bilinear blend of the four corner values, so the result stays between 0 and 1.
    return (a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy;
}

double Fractal2(double x, double y, uint32_t seed, int octaves)
{
    double sum = 0, amp = 1, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        // Each octave uses its own seed, doubles the frequency and halves the weight. Dividing by
        // norm keeps the sum within 0 to 1; for three octaves, norm is 1.75.
        sum += amp * Noise2(x, y, seed + o * 101);
        norm += amp;
        amp *= 0.5;
        x *= 2.0;
        y *= 2.0;
    }
    return sum / norm;
}

TextRenderer::TextRenderer(const std::string& fontPath)
{
    FT_Library lib;
    if (FT_Init_FreeType(&lib) != 0) return;
    // The library handle is kept as soon as it exists, so the destructor frees it even when the
    // face fails to open.
    m_library = lib;
    FT_Face face;
    if (FT_New_Face(lib, fontPath.c_str(), 0, &face) != 0) {
        std::fprintf(stderr, "cannot open font %s\n", fontPath.c_str());
        return;
    }
    m_face = face;
}

TextRenderer::~TextRenderer()
{
    if (m_face) FT_Done_Face(static_cast<FT_Face>(m_face));
    if (m_library) FT_Done_FreeType(static_cast<FT_Library>(m_library));
}

namespace {
// Calls visit(bitmap, left, top) for each glyph with the pen at x = 0 on the baseline.
template <class Visit>
void Walk(void* facePtr, const std::u32string& text, int pixelSize, Visit visit)
{
    FT_Face face = static_cast<FT_Face>(facePtr);
    // With no face, nothing is visited; Measure then reports zeros and Draw draws nothing.
    if (!face) return;
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
    long pen = 0;
    FT_UInt previous = 0;
    for (char32_t ch : text) {
        const FT_UInt index = FT_Get_Char_Index(face, ch);
        // Kerning applies only when both glyph indices are known and the face has kerning data.
        if (previous && index && FT_HAS_KERNING(face)) {
            FT_Vector k;
            FT_Get_Kerning(face, previous, index, FT_KERNING_DEFAULT, &k);
            pen += k.x;
        }
        if (FT_Load_Glyph(face, index, FT_LOAD_RENDER) != 0) continue;
        const FT_GlyphSlot g = face->glyph;
        // Pen positions are FreeType 26.6 fixed point, so >> 6 gives whole pixels.
        visit(g->bitmap, static_cast<int>(pen >> 6) + g->bitmap_left, g->bitmap_top);
        pen += g->advance.x;
        previous = index;
    }
}
}  // namespace

void TextRenderer::Measure(const std::u32string& text, int pixelSize, int& width, int& ascent,
                           int& descent, int& left) const
{
    int x0 = INT_MAX, x1 = INT_MIN, top = INT_MIN, bottom = INT_MAX;
    Walk(m_face, text, pixelSize, [&](const FT_Bitmap& bm, int l, int t) {
        // Glyphs with empty bitmaps, such as spaces, advance the pen but do not widen the box.
        if (bm.width == 0 || bm.rows == 0) return;
        x0 = std::min(x0, l);
        x1 = std::max(x1, l + static_cast<int>(bm.width));
        top = std::max(top, t);
        // bitmap_top is measured upward from the baseline, so bottom is the lowest ink row as a
        // signed height and descent is its negation.
        bottom = std::min(bottom, t - static_cast<int>(bm.rows));
    });
    if (x0 == INT_MAX) {
        width = ascent = descent = left = 0;
        return;
    }
    width = x1 - x0;
    ascent = top;
    descent = -bottom;
    left = x0;
}

void TextRenderer::Draw(Image& img, const std::u32string& text, int pixelSize, double x, double y,
                        Rgb c) const
{
    int w, ascent, descent, left;
    Measure(text, pixelSize, w, ascent, descent, left);
    // Shifts the text so its ink box starts at (x, y). With ascent 10 and y = 5, the baseline
    // falls on row 15, and a glyph whose top is 10 starts on row 5.
    const int ox = static_cast<int>(std::lround(x)) - left;
    const int oy = static_cast<int>(std::lround(y)) + ascent;  // baseline row
    Walk(m_face, text, pixelSize, [&](const FT_Bitmap& bm, int l, int t) {
        for (unsigned row = 0; row < bm.rows; ++row)
            for (unsigned col = 0; col < bm.width; ++col) {
                const unsigned char v = bm.buffer[row * bm.pitch + col];
                if (v) img.Blend(ox + l + static_cast<int>(col), oy - t + static_cast<int>(row), c, v / 255.0);
            }
    });
}

bool WriteBmp(const Image& img, const std::string& path)
{
    const int w = img.Width(), h = img.Height();
    // Rows are padded to a multiple of 4 bytes: a width of 5 gives 15 bytes, padded to 16.
    const int stride = (w * 3 + 3) & ~3;
    const uint32_t bitsSize = static_cast<uint32_t>(stride) * h;
    std::string out;
    auto put16 = [&](uint32_t v) { out += char(v & 255); out += char((v >> 8) & 255); };
    auto put32 = [&](uint32_t v) { put16(v & 0xFFFF); put16(v >> 16); };
    out += "BM";
    put32(54 + bitsSize);
    put32(0);
    put32(54);
    put32(40);
    put32(static_cast<uint32_t>(w));
    put32(static_cast<uint32_t>(h));  // positive: bottom row first
    put16(1);
    put16(24);
    put32(0);
    put32(bitsSize);
    put32(2835);
    put32(2835);
    put32(0);
    put32(0);
    for (int row = h - 1; row >= 0; --row) {
        for (int x = 0; x < w; ++x) {
            uint8_t b[3];
            img.GetBytes(x, row, b);
            // Channels are stored in blue, green, red order.
            out += char(b[2]);
            out += char(b[1]);
            out += char(b[0]);
        }
        for (int p = w * 3; p < stride; ++p) out += char(0);
    }
    return WriteBytes(path, out);
}

bool MakeDirs(const std::string& path)
{
    // Each prefix that ends before a '/', and the whole path, is created in turn if missing. For
    // example, "a/b/c" yields "a", then "a/b", then "a/b/c". A prefix that already exists is
    // skipped.
    for (size_t at = 1; at <= path.size(); ++at) {
        if (at != path.size() && path[at] != '/') continue;
        const std::string part = path.substr(0, at);
        struct stat st;
        if (stat(part.c_str(), &st) == 0) continue;
        if (mkdir(part.c_str(), 0755) != 0) return false;
    }
    return true;
}

bool WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Checking after close also catches failures that only show when the data is flushed.
    out.close();
    if (out.fail()) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

namespace {

uint32_t Crc32(const std::string& bytes)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
        crc ^= b;
        // Bitwise, one byte at a time, with no table. The result is inverted at the end.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void PutBig32(std::string& out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}

void PutChunk(std::string& out, const char* type, const std::string& data)
{
    PutBig32(out, static_cast<uint32_t>(data.size()));
    // The length covers only the data, while the CRC covers the type and the data together.
    const std::string body = std::string(type, 4) + data;
    out += body;
    PutBig32(out, Crc32(body));
}

}  // namespace

bool WritePngRgba(int width, int height, const std::vector<uint8_t>& rgba, const std::string& path)
{
    // The buffer must hold exactly four bytes per pixel, and both sizes must be positive.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) return false;
    // Rows with filter byte 0, in a zlib stream of stored (uncompressed) blocks.
    std::string raw;
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        raw += '\0';
        raw.append(reinterpret_cast<const char*>(rgba.data()) + y * row, row);
    }
    std::string z = "\x78\x01";
    // Stored blocks hold at most 65535 bytes each. A 200x200 image has 200 rows of 801 bytes,
    // 160200 in all, which splits into 65535, 65535 and 29130, with only the last block flagged
    // final.
    for (size_t at = 0; at < raw.size() || at == 0; at += 65535) {
        const size_t n = std::min<size_t>(65535, raw.size() - at);
        z += static_cast<char>(at + n >= raw.size() ? 1 : 0);
        z += static_cast<char>(n & 0xFF);
        z += static_cast<char>(n >> 8);
        // Each block header gives its length and the length's complement, low byte first.
        z += static_cast<char>(~n & 0xFF);
        z += static_cast<char>((~n >> 8) & 0xFF);
        z.append(raw, at, n);
        if (raw.empty()) break;
    }
    // The Adler-32 checksum of the raw rows, which ends the zlib stream.
    uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    PutBig32(z, (b << 16) | a);

    std::string header;
    PutBig32(header, static_cast<uint32_t>(width));
    PutBig32(header, static_cast<uint32_t>(height));
    header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, no filter choice, no interlace
    std::string png = "\x89PNG\r\n\x1a\n";
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", z);
    PutChunk(png, "IEND", std::string());
    return WriteBytes(path, png);
}
