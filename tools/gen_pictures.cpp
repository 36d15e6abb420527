// The pictures under resources/: board, piece and shadow textures, rank faces,
// the start-up image, the menu backdrop, the background, the graphics-panel
// icon, the tally digits and the last-move markers.
//
// Images are drawn with row 0 at the top and written bottom row first, so
// "up" in the drawing code is up in the picture (texture t = 1 at the top).
#include <algorithm>
#include <cmath>
#include <string>

#include "tools/datagen.h"
#include "tools/gen_image.h"
#include "tools/model_layout.h"

namespace {

// If lo were above hi the result would be hi, since the std::min is applied last; every caller
// here passes lo below hi.
double Clamp(double v, double lo, double hi) { return std::min(hi, std::max(lo, v)); }
Rgb ClampRgb(Rgb c, double lo, double hi) { return {Clamp(c.r, lo, hi), Clamp(c.g, lo, hi), Clamp(c.b, lo, hi)}; }
// Hermite ramp: 0 for x at or below a, 1 at or above b, with zero slope at both ends. For a = 0, b
// = 0.8 and x = 0.4, t = 0.5 and the result is 0.5. a must differ from b, or the division fails.
double SmoothStep(double a, double b, double x)
{
    const double t = Clamp((x - a) / (b - a), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// Wood grain: a = along the grain, c = across it, both in texels.
double Grain(double a, double c, uint32_t seed)
{
    // Low-frequency noise, stretched more along the grain (0.004) than across it (0.02), bends the
    // growth rings so that they are not straight stripes.
    const double warp = 5.0 * Fractal2(a * 0.004, c * 0.02, seed, 3);
    // Rings are a sine across the grain, so they repeat about every 2π/0.22 ≈ 29 texels before the
    // warp shifts them; the value stays in 0..1.
    const double rings = 0.5 + 0.5 * std::sin(c * 0.22 + warp * 2.6);
    // Fibre noise runs fast across the grain (0.9) and slowly along it (0.03), giving fine streaks
    // parallel to the grain.
    const double fibre = Noise2(a * 0.03, c * 0.9, seed + 7);
    // The weights add up to 1, so with rings and fibre both in 0..1 the grain is in 0..1 as well.
    return 0.65 * rings + 0.35 * fibre;
}

// ---- board ----

// Light maple parquet: the grain turns from square to square; the lakes are
// in the blue key (R < 30, G < 30, B > 100). No black, white or key colours
// anywhere else, and no grid lines (the program paints them).
Image BoardTexture()
{
    const int N = 1024;
    // k converts board units to texels, so the lake bounds and square indices below can be written
    // in board units.
    const double k = N / BOARD_WIDTH;
    const double s = SQUARE_SIZE, m = BOARD_BORDER;
    Image img(N, N);
    const Rgb wood{224, 198, 152};
    // The lakes fill the band from square row 4 to row 6, counted from the bottom, in columns 2 to
    // 4 and 6 to 8. These are the same ranges the start-up board uses in SaverBoard.
    const double lakeY0 = (m + 4 * s) * k, lakeY1 = (m + 6 * s) * k;
    const double lakeXa0 = (m + 2 * s) * k, lakeXa1 = (m + 4 * s) * k;
    const double lakeXb0 = (m + 6 * s) * k, lakeXb1 = (m + 8 * s) * k;
    for (int row = 0; row < N; ++row) {
        // Rows are measured from the bottom so that the lake band and the square rows match
        // texture t, which is 1 at the top.
        const double yb = N - 1 - row + 0.5;  // texel row counted from the bottom (t * N)
        for (int x = 0; x < N; ++x) {
            const double xc = x + 0.5;
            const bool lake = yb >= lakeY0 && yb <= lakeY1 &&
                              ((xc >= lakeXa0 && xc <= lakeXa1) || (xc >= lakeXb0 && xc <= lakeXb1));
            if (lake) {
                // wave is always in 0..1, so R stays at most 22 and G at most 27, below the key's
                // limit of 30. The clamp only cuts values above 255.
                const double wave = 0.5 + 0.5 * std::sin(xc * 0.09 + 3.0 * Fractal2(xc * 0.02, yb * 0.05, 91, 3) +
                                                         yb * 0.03);
                const double deep = Fractal2(xc * 0.01, yb * 0.01, 17, 2);
                img.Set(x, row, ClampRgb({8 + 14 * wave, 16 + 11 * wave, 128 + 60 * deep + 40 * wave}, 0, 255));
                continue;
            }
            // floor rather than truncation makes texels in the left or bottom border give a
            // negative index instead of square 0.
            const int i = static_cast<int>(std::floor((xc / k - m) / s));
            const int j = static_cast<int>(std::floor((yb / k - m) / s));
            const bool square = i >= 0 && i < 10 && j >= 0 && j < 10 && xc / k >= m && yb / k >= m;
            // Each of the 100 squares gets its own seed, so its own grain and tone. For example, i
            // = 3, j = 2 gives 1032. All of the border shares seed 7.
            const uint32_t seed = square ? 1000 + i * 10 + j : 7;
            // Squares alternate grain direction like a chessboard. In the border, the bottom and
            // top strips run the grain along x and the side strips along y.
            const bool across = square ? (i + j) % 2 == 0 : (yb / k < m || yb / k > BOARD_WIDTH - m);
            const double a = across ? xc : yb, c = across ? yb : xc;
            // Shifting the sample position by the seed keeps squares with the same grain direction
            // from showing the same pattern.
            const double g = Grain(a + seed * 37.0, c + seed * 11.0, seed);
            // The low 8 bits of the hashed seed give a per-square tone within ±0.025 of 0.97. For
            // example, 255 gives 0.995 and 0 gives 0.945.
            const double tone = 0.97 + 0.05 * ((HashInt(seed) & 255) / 255.0 - 0.5);
            Rgb col = Scale(wood, tone * (0.9 + 0.12 * g));
            // Clamping to 40..245 keeps every wood texel away from black and white, as the comment
            // above the function requires.
            img.Set(x, row, ClampRgb(col, 40, 245));
        }
    }
    return img;
}

// ---- pieces ----

Image PieceTexture(Rgb base, uint32_t seed, bool brushed)
{
    // Brushed metal samples noise fast across x (0.6) and slowly down y (0.03), which gives
    // vertical streaks. The other kind uses wood grain running along y. Either way, v stays near
    // 1, so the base colour only varies slightly.
    const int N = 256;
    Image img(N, N);
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            double v;
            if (brushed)
                v = 0.93 + 0.05 * Noise2(x * 0.6, y * 0.03, seed) + 0.03 * Fractal2(x * 0.05, y * 0.05, seed + 1, 3);
            else
                v = 0.92 + 0.07 * Grain(y + 0.5, x + 0.5, seed);
            // Every channel is clamped to at most 254, so no texel comes out at 255 after
            // rounding.
            img.Set(x, y, ClampRgb(Scale(base, v), 0, 254));
        }
    return img;
}

// Shadow maps: white = no darkening. Upper part: grey stripes for the
// shading polygons on the piece; lower part: the cast shadow on the ground.
Image ShadowTexture()
{
    const int N = 256;
    Image img(N, N);
    // Entry 6 of this table is never read, because stripe 6 gets a computed ramp below. Stripe 7's
    // value of 255 means no darkening.
    const double stripeGrey[SHADOW_STRIPES] = {178, 212, 192, 176, 206, 224, 0, 255};
    for (int y = 0; y < N; ++y) {
        // t is 1 at the top row, as in the texture. Row 0 gives 1 − 0.5/256 ≈ 0.998.
        const double t = 1.0 - (y + 0.5) / N;
        for (int x = 0; x < N; ++x) {
            const double s = (x + 0.5) / N;
            double grey = 255;
            if (t >= SHADOW_STRIPE_T0) {
                // s is at most 255.5/256, so the product stays below SHADOW_STRIPES. The std::min
                // is only a guard against going past the last stripe.
                const int stripe = std::min(SHADOW_STRIPES - 1, static_cast<int>(s * SHADOW_STRIPES));
                const double u = (t - SHADOW_STRIPE_T0) / (SHADOW_STRIPE_T1 - SHADOW_STRIPE_T0);
                // Stripe 6 brightens from grey 206 at the bottom of the stripe band to 250 once u
                // reaches 0.8. Halfway, at u = 0.4, it is 206 + 22 = 228.
                grey = stripe == 6 ? 206 + 44 * SmoothStep(0.0, 0.8, u) : stripeGrey[stripe];
            } else if (t >= GROUND_T0 && t <= GROUND_T1) {
                // The texel is mapped linearly onto a ground rectangle in world units: s across
                // GROUND_X0..X1, and t from GROUND_T0..T1 onto GROUND_Z0..Z1.
                const double wx = GROUND_X0 + s * (GROUND_X1 - GROUND_X0);
                const double wz = GROUND_Z0 + (t - GROUND_T0) / (GROUND_T1 - GROUND_T0) * (GROUND_Z1 - GROUND_Z0);
                // The footprint swept away from the light (+x, a little -z), fading with distance.
                double strength = 0;
                // This is 65 steps from f = 0 to 1. A ground point is shaded when the footprint,
                // moved up to 40 units in +x and 12 in −z, covers it. d is the distance to the
                // footprint rectangle. The soft edge widens from 3 to 8 units, and the strength
                // falls to 0.35 at the far end. The maximum over all steps is kept. A point inside
                // the footprint gets d = 0 at f = 0, so strength 1 and grey 150.
                for (int step = 0; step <= 64; ++step) {
                    const double f = step / 64.0;
                    const double px = wx - 40.0 * f, pz = wz + 12.0 * f;
                    const double dx = std::max(0.0, std::fabs(px) - PIECE_HALF_WIDTH);
                    const double dz = std::max(0.0, std::fabs(pz) - PIECE_HALF_DEPTH);
                    const double d = std::hypot(dx, dz);
                    const double soft = 1.0 - SmoothStep(0.0, 3.0 + 5.0 * f, d);
                    strength = std::max(strength, soft * (1.0 - 0.65 * f));
                }
                grey = 255 - 105 * strength;
                // Faint tails with strength below about 0.006 are snapped to pure white, so they
                // count as "no darkening" rather than almost-white.
                if (grey > 254.4) grey = 255;
            }
            img.Set(x, y, {grey, grey, grey});
        }
    }
    return img;
}

// ---- rank faces ----

const Rgb INK{42, 30, 24};
const Rgb ACCENT{150, 34, 28};
const Rgb PAPER{238, 230, 208};

// Assumes a square image, because Width is used for both axes. The paper darkens toward the
// corners by up to about 0.06, since r ≈ 0.707 there. The frame is drawn afterwards, on top of the
// paper.
void FaceBackground(Image& img)
{
    const int N = img.Width();
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            const double n = Fractal2(x * 0.08, y * 0.08, 55, 3);
            const double r = std::hypot(x - N / 2.0, y - N / 2.0) / N;
            img.Set(x, y, Scale(PAPER, 0.96 + 0.05 * n - 0.12 * r * r));
        }
    // A thin frame just inside the edge.
    FillShape(img, 0, 0, N, N, [&](double x, double y) {
        // A sample is in the frame when it lies inside the 4-pixel inset but outside the 7-pixel
        // inset, which makes a band about 3 pixels wide.
        const bool outer = x >= 4 && x <= N - 4 && y >= 4 && y <= N - 4;
        const bool inner = x >= 7 && x <= N - 7 && y >= 7 && y <= N - 7;
        return outer && !inner;
    }, {128, 100, 64});
}

// The face is shown 32 wide and 40 high: shapes are drawn squashed vertically
// by 0.8 so that they look round on the piece.
constexpr double SQUASH = 0.8;

// Drawing order matters. The fuse and cap go first so that the ball covers their lower ends. The
// highlight goes on the ball, and the spark goes last, on top. Vertical offsets are multiplied by
// SQUASH so that the ball looks round on the piece.
void Bomb(Image& img, double cx, double cy, double r)
{
    StrokeLine(img, {cx + 0.45 * r, cy - 0.75 * r * SQUASH}, {cx + 0.95 * r, cy - 1.35 * r * SQUASH}, r * 0.14, {90, 70, 50});
    FillRoundRect(img, cx + 0.2 * r, cy - 0.98 * r * SQUASH, cx + 0.62 * r, cy - 0.62 * r * SQUASH, 2, INK);
    FillEllipse(img, cx, cy, r, r * SQUASH, INK);
    FillEllipse(img, cx - 0.35 * r, cy - 0.35 * r * SQUASH, 0.22 * r, 0.16 * r, {120, 110, 100});
    // The spark.
    const double sx = cx + 1.02 * r, sy = cy - 1.45 * r * SQUASH;
    // Eight rays at 45° steps. Even rays use ACCENT and odd rays use orange.
    for (int a = 0; a < 8; ++a) {
        const double ang = a * M_PI / 4;
        StrokeLine(img, {sx, sy}, {sx + std::cos(ang) * r * 0.32, sy + std::sin(ang) * r * 0.32 * SQUASH}, 2.6,
                   a % 2 ? Rgb{230, 150, 30} : ACCENT);
    }
}

// y grows downward, so the pole runs from its knob at (x, y) down to y + h. The cloth outline goes
// along the upper edge left to right, then back along the lower edge, so the polygon closes
// without crossing. The wave is three quarters of a sine cycle with 6 px amplitude.
void Flag(Image& img, double x, double y, double h)
{
    StrokeLine(img, {x, y}, {x, y + h}, 5, INK);
    FillEllipse(img, x, y, 5, 4, INK);
    std::vector<Pt> cloth;
    for (int i = 0; i <= 20; ++i) {
        const double u = i / 20.0;
        cloth.push_back({x + 2 + u * h * 0.75, y + 4 + 6 * std::sin(u * M_PI * 1.5)});
    }
    for (int i = 20; i >= 0; --i) {
        const double u = i / 20.0;
        cloth.push_back({x + 2 + u * h * 0.75, y + 4 + h * 0.42 + 6 * std::sin(u * M_PI * 1.5)});
    }
    FillPolygon(img, cloth, ACCENT);
    // The base plate sits across the foot of the pole, 28 px wide.
    FillRoundRect(img, x - 14, y + h - 4, x + 14, y + h + 2, 3, INK);
}

// The lid is a lens. Its upper arc has 25 points from u = −1 to 1. The lower arc goes back from i
// = 23 to 1, leaving out the two corner points that are already on the path. The white, iris and
// pupil ellipses are then stacked on the lid.
void Eye(Image& img, double cx, double cy, double w)
{
    std::vector<Pt> lid;
    for (int i = 0; i <= 24; ++i) {
        const double u = -1 + 2 * i / 24.0;
        lid.push_back({cx + u * w, cy - (1 - u * u) * w * 0.5 * SQUASH});
    }
    for (int i = 23; i > 0; --i) {
        const double u = -1 + 2 * i / 24.0;
        lid.push_back({cx + u * w, cy + (1 - u * u) * w * 0.5 * SQUASH});
    }
    FillPolygon(img, lid, INK);
    FillEllipse(img, cx, cy, w * 0.42, w * 0.42 * SQUASH, {236, 226, 200});
    FillEllipse(img, cx, cy, w * 0.26, w * 0.26 * SQUASH, ACCENT);
    FillEllipse(img, cx, cy, w * 0.11, w * 0.11 * SQUASH, INK);
}

void Chevrons(Image& img, double cx, double cy, double w)
{
    for (int k = 0; k < 2; ++k) {
        // The second chevron is drawn 0.5·w·SQUASH lower than the first. Each one is an inverted V
        // with its apex above its arm ends, so both point up.
        const double y = cy + k * w * 0.5 * SQUASH;
        StrokeLine(img, {cx - w * 0.6, y + w * 0.35 * SQUASH}, {cx, y - w * 0.2 * SQUASH}, 6, ACCENT);
        StrokeLine(img, {cx, y - w * 0.2 * SQUASH}, {cx + w * 0.6, y + w * 0.35 * SQUASH}, 6, ACCENT);
    }
}

void Pickaxe(Image& img, double cx, double cy, double w)
{
    // Handle from lower left to upper right, the curved head across its top end.
    const Pt top{cx + w * 0.32, cy - w * 0.42 * SQUASH};
    StrokeLine(img, {cx - w * 0.5, cy + w * 0.55 * SQUASH}, top, 7, {118, 82, 46});
    // A unit vector, because 0.6² + 0.8² = 1. Negative y is up in the image.
    const double ux = 0.6, uy = -0.8;   // handle direction (up and right)
    // This vector is perpendicular to the handle, since 0.6·0.8 − 0.8·0.6 = 0. The head is laid
    // out along it.
    const double px = 0.8, py = 0.6;    // across the handle
    // The head is 24 short segments for a from −1 to 1. It bows toward the handle direction by up
    // to 0.22·w at the middle. Thickness tapers from about 10.2 at the middle segment (mid a ≈
    // −0.04) to 3.5 at the tips.
    for (int i = 0; i < 24; ++i) {
        const double a0 = -1 + 2 * i / 24.0, a1 = -1 + 2 * (i + 1) / 24.0;
        auto at = [&](double a) {
            const double bend = 0.22 * w * (1 - a * a);
            return Pt{top.x + px * a * w * 0.62 + ux * bend, top.y + (py * a * w * 0.62 + uy * bend) * SQUASH};
        };
        const double thick = 3.5 + 7 * (1 - std::fabs((a0 + a1) / 2));
        StrokeLine(img, at(a0), at(a1), thick, INK);
    }
}

// Ten vertices alternate between the outer radius r and the inner radius 0.45·r, 36° apart. The
// first vertex is at −90°, which is the top, because y grows downward.
void Star(Image& img, double cx, double cy, double r, Rgb c)
{
    std::vector<Pt> pts;
    for (int i = 0; i < 10; ++i) {
        const double a = -M_PI / 2 + i * M_PI / 5;
        const double rr = i % 2 ? r * 0.45 : r;
        pts.push_back({cx + std::cos(a) * rr, cy + std::sin(a) * rr * SQUASH});
    }
    FillPolygon(img, pts, c);
}

void Crown(Image& img, double x, double y, double w)
{
    // The crown polygon has three spikes. The middle spike reaches y, the side spikes reach y +
    // 0.25·h, and the valleys are at 0.6·h. Each tip gets a gold jewel, and a band is drawn 2 px
    // below the polygon.
    const double h = w * 0.55 * SQUASH;
    FillPolygon(img, {{x, y + h}, {x, y + h * 0.25}, {x + w * 0.25, y + h * 0.6}, {x + w * 0.5, y},
                      {x + w * 0.75, y + h * 0.6}, {x + w, y + h * 0.25}, {x + w, y + h}}, ACCENT);
    FillRoundRect(img, x, y + h + 2, x + w, y + h + 8, 2, INK);
    for (double px : {x, x + w * 0.5, x + w})
        FillEllipse(img, px, px == x + w * 0.5 ? y - 2 : y + h * 0.25 - 2, 4, 3.2, {200, 150, 40});
}

// A 128×128 face. Rank 0 is a bomb, and rank 11 is a flag with no numeral. Ranks 1–3 get a numeral
// and an emblem. Rank 10 gets "10" under a crown. The other ranks get a digit and stars. The
// number lambda puts the ink box's top-left at (16, 13), at size 68.
Image RankFace(int rank, const TextRenderer& bold)
{
    const int N = 128;
    Image img(N, N);
    FaceBackground(img);
    auto number = [&](const char32_t* text) { bold.Draw(img, text, 68, 16, 13, INK); };
    switch (rank) {
    case 0: Bomb(img, 54, 64, 34); break;
    case 1:
        number(U"1");
        Eye(img, 72, 96, 30);
        break;
    case 2:
        number(U"2");
        Chevrons(img, 84, 30, 34);
        break;
    case 3:
        number(U"3");
        Pickaxe(img, 78, 54, 40);
        break;
    case 10: {
        bold.Draw(img, U"10", 62, 12, 48, INK);
        Crown(img, 20, 14, 56);
        break;
    }
    case 11: Flag(img, 28, 18, 82); break;
    default: {
        // GeneratePictures asks for ranks 0 to 11, so this case only sees 4 to 9, and '0' + rank
        // is a single digit.
        const char32_t digit[2] = {static_cast<char32_t>(U'0' + rank), 0};
        number(digit);
        // Rank pips in a column on the right: one star per rank above 3.
        const int pips = rank - 3;
        // Stars fill columns of three. Rank 9 gives 6 pips: x = 80 and 102, y = 26, 50 and 74.
        for (int p = 0; p < pips; ++p) {
            const int col = p / 3, row = p % 3;
            Star(img, 80 + col * 22, 26 + row * 24, 10, ACCENT);
        }
        break;
    }
    }
    return img;
}

// ---- start-up image ----

// A camera above the table, tilted down onto the board.
struct Camera {
    // The principal point is (512, 236), the focal length is 700 px, the eye is 4 units above the
    // table, and the view is tilted 38° down.
    double cx = 512, cy = 236, f = 700, height = 4.0, pitch = 38.0 * M_PI / 180.0;
    // The point is moved to eye height and rotated about x by the pitch, then divided by depth.
    // Screen y is flipped because row 0 is at the top.
    Pt Project(double x, double y, double z) const
    {
        const double py = y - height;
        const double zc = -py * std::sin(pitch) + z * std::cos(pitch);
        const double yc = py * std::cos(pitch) + z * std::sin(pitch);
        return {cx + f * x / zc, cy - f * yc / zc};
    }
    // Where the pixel's ray meets the table (y = 0); false above the horizon.
    bool Ground(double sx, double sy, double& x, double& z) const
    {
        // This inverts Project. The pixel's ray (dx, dy, 1) is rotated back into the world, and t
        // scales it down to y = 0. For the centre pixel, dirY = −sin 38° ≈ −0.616, so t ≈ 6.5 and
        // the ray meets the table at z ≈ 5.1, inside the board's z range of 2.8 to 8.0.
        const double dx = (sx - cx) / f, dy = -(sy - cy) / f;
        const double dirY = dy * std::cos(pitch) - std::sin(pitch);
        const double dirZ = dy * std::sin(pitch) + std::cos(pitch);
        if (dirY >= 0) return false;
        const double t = -height / dirY;
        x = t * dx;
        z = t * dirZ;
        return true;
    }
};

// Board colour at board coordinates u in 0..10 (columns), v in 0..10 (rows from the near edge).
Rgb SaverBoard(double u, double v)
{
    // The distance to the nearest grid line, in squares. Below 0.04, the colour is darkened to
    // 0.62 as a drawn line.
    const double grid = std::min({std::fabs(u - std::round(u)), std::fabs(v - std::round(v))});
    const bool lake = v >= 4 && v <= 6 && ((u >= 2 && u <= 4) || (u >= 6 && u <= 8));
    const int i = static_cast<int>(std::floor(u)), j = static_cast<int>(std::floor(v));
    const bool across = (i + j) % 2 == 0;
    // Grain coordinates are scaled by 90 per square, and each square gets seed 3 + 10·i + j. As in
    // the texture, the grain direction alternates chessboard-fashion.
    Rgb c = lake ? Rgb{28, 64, 150} : Scale(Rgb{218, 188, 140}, 0.9 + 0.12 * Grain(across ? u * 90 : v * 90, across ? v * 90 : u * 90, 3 + i * 10 + j));
    if (lake) c = Mix(c, {70, 120, 200}, 0.3 * Fractal2(u * 3, v * 3, 5, 3));
    // Outside 0..10, the rim colour replaces everything, including the grid darkening.
    if (u < 0 || u > 10 || v < 0 || v > 10) c = {92, 30, 26};
    else if (grid < 0.04) c = Scale(c, 0.62);
    return c;
}

// Each pixel averages 3×3 rays cast onto the table. Rays above the horizon keep the dark
// background colour. The pieces are then painted as projected polygons, and a vignette darkens the
// edges last.
Image SaverImage(const TextRenderer&)
{
    const int W = 1024, H = 512;
    Image img(W, H);
    Camera cam;
    // The board, 4 units wide and 5.2 deep, with a border of 0.1.
    const double bx0 = -2.0, bz0 = 2.8, bw = 4.0, bd = 5.2, rim = 0.1;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            double r = 0, g = 0, b = 0;
            for (int sy = 0; sy < 3; ++sy)
                for (int sx = 0; sx < 3; ++sx) {
                    double wx, wz;
                    Rgb c{6, 16, 14};
                    if (cam.Ground(x + (sx + 0.5) / 3, y + (sy + 0.5) / 3, wx, wz)) {
                        const double u = (wx - bx0) / bw * 10.0, v = (wz - bz0) / bd * 10.0;
                        // The rim of 0.1 world units in board units: 0.1 · 10 / 4 = 0.25 squares.
                        const double lim = rim * 10.0 / bw;
                        if (u >= -lim && u <= 10 + lim && v >= -lim && v <= 10 + lim) {
                            c = SaverBoard(u, v);
                        } else {
                            // Green baize around the board, lit from the middle.
                            const double d = std::hypot(wx * 0.35, (wz - 5.0) * 0.3);
                            // The baize is brightest around world point (0, 5) and fades with
                            // exp(−0.35·d²). x is weighted 0.35 and z is weighted 0.3.
                            c = Scale(Rgb{34, 84, 64}, (0.55 + 0.12 * Fractal2(wx * 3, wz * 3, 8, 3)) * std::exp(-d * d * 0.35));
                        }
                    }
                    r += c.r;
                    g += c.g;
                    b += c.b;
                }
            // The sum of 9 samples divided by 9 gives the pixel.
            img.Set(x, y, {r / 9, g / 9, b / 9});
        }
    // A few pieces, far ones first.
    struct Piece {
        int col, row;
        bool own;
    };
    // Listed from row 9 down to row 0. Rows farther from the camera come first, so nearer pieces
    // paint over farther ones.
    const Piece pieces[] = {{3, 9, false}, {7, 9, false}, {0, 8, false}, {5, 8, false}, {9, 8, false},
                            {2, 7, false}, {6, 7, false}, {4, 6, false}, {5, 4, true}, {1, 3, true},
                            {8, 3, true}, {3, 2, true}, {6, 1, true}, {0, 0, true}, {9, 0, true}};
    for (const Piece& p : pieces) {
        const double cxw = bx0 + (p.col + 0.5) * bw / 10, czw = bz0 + (p.row + 0.5) * bd / 10;
        // czw grows away from the camera: the near face is at czw - hd.
        const double hw = 0.16, hd = 0.06, h = 0.4;
        const Rgb body = p.own ? Rgb{178, 100, 44} : Rgb{104, 126, 140};
        auto P = [&](double x, double y, double z) { return cam.Project(cxw + x, y, czw + z); };
        // The cast shadow is drawn first, at alpha 0.35, so the piece's faces cover its base. It
        // stretches 0.42 further in +x and slightly in +z.
        FillPolygon(img, {P(-hw, 0, -hd), P(hw + 0.42, 0, hd + 0.14), P(hw + 0.42, 0, hd + 0.26), P(-hw, 0, hd)},
                    {12, 8, 6}, 0.35);
        // A piece left of centre shows its +x side, and a piece right of centre shows its −x side.
        // The side is shaded 0.6 or 0.8 to match.
        const double side = cxw < 0 ? hw : -hw;  // the side turned toward the camera
        FillPolygon(img, {P(side, 0, -hd), P(side, 0, hd), P(side, h, hd), P(side, h, -hd)},
                    Scale(body, cxw < 0 ? 0.6 : 0.8));
        FillPolygon(img, {P(-hw, h, -hd), P(hw, h, -hd), P(hw, h, hd), P(-hw, h, hd)}, Scale(body, 1.2));
        // The near face is drawn last, so it overlaps the side and top at their shared edges.
        FillPolygon(img, {P(-hw, 0, -hd), P(hw, 0, -hd), P(hw, h, -hd), P(-hw, h, -hd)}, body);
        if (p.own) {
            // Own pieces get a light panel inset by 0.022 on the near face. The opponent's pieces
            // show only the body colour.
            const double m = 0.022;
            FillPolygon(img, {P(-hw + m, m, -hd), P(hw - m, m, -hd), P(hw - m, h - m, -hd), P(-hw + m, h - m, -hd)},
                        {238, 228, 204});
        }
    }
    // Vignette.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // An elliptical distance with x weighted 0.7. The scale stays 1 below 0.4 and falls to
            // 0.55 from 1.6. A corner, with dx = dy = 1, gives 1.7, so it is darkened to 0.55.
            const double dx = (x - W / 2.0) / (W / 2.0), dy = (y - H / 2.0) / (H / 2.0);
            const double v = 1.0 - 0.45 * SmoothStep(0.4, 1.6, dx * dx * 0.7 + dy * dy);
            img.Set(x, y, Scale(img.Get(x, y), v));
        }
    return img;
}

// ---- menu backdrop, background, icon ----

// Light grey panel body with R <= 254; everything outside has R = 255 (the key).
Image MenuBackdrop()
{
    // The panel is a rounded square inset 12 px from the image edges, and the frame line sits
    // about 2.5 px wide at 22 to 24.5 px from the edges. Everything outside the panel stays exact
    // white.
    const int N = 512;
    Image img(N, N, {255, 255, 255});
    const Rgb body{226, 226, 226};
    FillRoundRect(img, 12, 12, N - 12, N - 12, 26, body);
    // A fine inner frame line, well away from the preview windows.
    FillShape(img, 0, 0, N, N, [&](double x, double y) {
        const double o0 = 22, o1 = 24.5;
        const bool outer = x >= o0 && x <= N - o0 && y >= o0 && y <= N - o0;
        const bool inner = x >= o1 && x <= N - o1 && y >= o1 && y <= N - o1;
        return outer && !inner;
    }, {196, 196, 196});
    // The key is exact: make sure no body pixel rounds up to red 255.
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            // c holds the original value, so both tests see the red from before any Set. With red
            // 254.3, the pixel becomes 254 and stays panel. With 254.7, it becomes 254, then pure
            // white, because it would round to the key anyway.
            const Rgb c = img.Get(x, y);
            if (c.r < 255 && c.r > 254) img.Set(x, y, {254, c.g, c.b});
            if (c.r >= 254.5) img.Set(x, y, {255, 255, 255});
        }
    return img;
}

// The base is 236, plus up to 16 from noise and 3 from the weave, minus up to 30 toward the
// corners, where dx² + dy² = 2. Blue is scaled by 0.99 for a faint warm tint. GetBytes clamps
// anything above 255 when the picture is written.
Image Background()
{
    const int N = 512;
    Image img(N, N);
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            const double n = Fractal2(x * 0.012, y * 0.012, 300, 5);
            const double weave = 0.5 + 0.25 * (std::sin(x * 0.9) + std::sin(y * 0.9));
            const double dx = (x - N / 2.0) / (N / 2.0), dy = (y - N / 2.0) / (N / 2.0);
            const double v = 236 + 16 * n + 3 * weave - 30 * (dx * dx + dy * dy) * 0.5;
            img.Set(x, y, {v, v, v * 0.99});
        }
    return img;
}

// Later shapes overwrite earlier ones. First the outline of the stand, base and monitor, then the
// bezel. The screen gradient is painted pixel by pixel over rows 12–42, with t from 0 to 30/31.
// The three dots and the bar come last.
Image ComputerLabel()
{
    Image img(64, 64, {255, 255, 255});
    const Rgb outline{28, 28, 32};
    FillRoundRect(img, 22, 46, 42, 52, 2, outline);
    FillRoundRect(img, 14, 50, 50, 57, 3, outline);
    FillRoundRect(img, 5, 7, 59, 48, 5, outline);
    FillRoundRect(img, 7.5, 9.5, 56.5, 45.5, 3, {70, 74, 82});
    for (int y = 12; y < 43; ++y)
        for (int x = 10; x < 54; ++x)
            img.Set(x, y, Mix({40, 110, 90}, {20, 60, 50}, (y - 12) / 31.0));
    FillEllipse(img, 20, 27, 6, 6, {210, 60, 50});
    FillEllipse(img, 32, 27, 6, 6, {80, 190, 90});
    FillEllipse(img, 44, 27, 6, 6, {70, 120, 220});
    FillRoundRect(img, 13, 36, 51, 39, 1.5, {230, 230, 220});
    return img;
}

// ---- tally digits ----

// Ten near-white digits with a dark outline on exact white (transparent);
// digit d keeps its ink inside [d/10 + 0.01, d/10 + 0.085] of the width.
Image TallyDigits(const TextRenderer& bold)
{
    // The strip has ten 51.2 px cells. Digit d is centred at d/10 + 0.0475 of the width, so digit
    // 0 is centred at x ≈ 24.3. y centres the ink height of ascent + descent vertically.
    const int W = 512, H = 64;
    Image img(W, H, {255, 255, 255});
    const int size = 50;
    for (int d = 0; d < 10; ++d) {
        const std::u32string text(1, static_cast<char32_t>(U'0' + d));
        int w, ascent, descent, left;
        bold.Measure(text, size, w, ascent, descent, left);
        const double centre = W * (d / 10.0 + 0.0475);
        const double x = centre - w / 2.0, y = (H - (ascent + descent)) / 2.0;
        // The outline comes from 16 dark copies, offset 2.6 px at 22.5° steps. The near-white
        // digit drawn over them leaves only a ring of dark showing.
        for (int a = 0; a < 16; ++a) {
            const double ang = a * M_PI / 8;
            bold.Draw(img, text, size, x + 2.6 * std::cos(ang), y + 2.6 * std::sin(ang), {24, 20, 16});
        }
        bold.Draw(img, text, size, x, y, {250, 250, 250});
    }
    return img;
}

// ---- last-move markers (arrows point to the top of the picture) ----

enum class Marker { Start, Middle, Finish };

// The lambda draws each shape twice: first grown by 5 in dark, then at normal size in the fill
// colour. This leaves a dark border about 2.5 px wide. Bars run past the picture edges, to −4 or
// 68, so they meet the edges with no end cap. The dot on Start and the chevron on Middle are drawn
// over the fill afterwards.
Image PathMarker(Marker kind)
{
    Image img(64, 64, {255, 255, 255});
    const Rgb dark{70, 40, 8}, fill{244, 176, 44};
    auto both = [&](auto draw) {
        draw(5.0, dark);
        draw(0.0, fill);
    };
    both([&](double grow, Rgb c) {
        const double w = 10 + grow;
        switch (kind) {
        case Marker::Start:
            FillRoundRect(img, 32 - w / 2, -4, 32 + w / 2, 40, 0.1, c);
            FillEllipse(img, 32, 42, 11 + grow / 2, 11 + grow / 2, c);
            break;
        case Marker::Middle:
            FillRoundRect(img, 32 - w / 2, -4, 32 + w / 2, 68, 0.1, c);
            break;
        case Marker::Finish:
            FillRoundRect(img, 32 - w / 2, 30, 32 + w / 2, 68, 0.1, c);
            // The triangle's apex at y = 6 is the top, so the Finish arrow points up. In the grown
            // copy, the apex moves up and the base widens by 5 on each side.
            FillPolygon(img, {{32, 6 - grow}, {52 + grow, 34 + grow / 2}, {12 - grow, 34 + grow / 2}}, c);
            break;
        }
    });
    if (kind == Marker::Start) FillEllipse(img, 32, 42, 4.5, 4.5, dark);
    if (kind == Marker::Middle) {
        // The two strokes meet at (32, 28), above their ends at y = 38, so the chevron on the
        // middle piece also points up.
        StrokeLine(img, {24, 38}, {32, 28}, 3, dark);
        StrokeLine(img, {32, 28}, {40, 38}, 3, dark);
    }
    return img;
}

}  // namespace

// Creates resources/, opens the bold font, then writes each picture in turn. Because of ok &&,
// nothing more is written after the first failure. The shadow map is drawn once and written under
// both shadow names. Rank faces are saved as "<rank>.res".
bool GeneratePictures(const GenContext& ctx)
{
    const std::string dir = ctx.programDir + "/resources";
    if (!MakeDirs(dir)) return false;
    TextRenderer bold(ctx.fontBold);
    if (!bold.Ok()) return false;
    bool ok = WriteBmp(BoardTexture(), dir + "/" + BOARD_TEXTURE);
    ok = ok && WriteBmp(PieceTexture({246, 240, 230}, 21, false), dir + "/" + PIECE_TEXTURE_1);
    ok = ok && WriteBmp(PieceTexture({242, 242, 240}, 22, true), dir + "/" + PIECE_TEXTURE_2);
    const Image shadow = ShadowTexture();
    ok = ok && WriteBmp(shadow, dir + "/" + SHADOW_TEXTURE_1) && WriteBmp(shadow, dir + "/" + SHADOW_TEXTURE_2);
    // The ok in the loop condition stops the rank faces at the first failed write.
    for (int rank = 0; rank <= 11 && ok; ++rank)
        ok = WriteBmp(RankFace(rank, bold), dir + "/" + std::to_string(rank) + ".res");
    ok = ok && WriteBmp(SaverImage(bold), dir + "/saver.res");
    ok = ok && WriteBmp(MenuBackdrop(), dir + "/ekr_men.res");
    ok = ok && WriteBmp(Background(), dir + "/Fon.res");
    ok = ok && WriteBmp(ComputerLabel(), dir + "/Yarlik_Komp.res");
    ok = ok && WriteBmp(TallyDigits(bold), dir + "/Number.res");
    ok = ok && WriteBmp(PathMarker(Marker::Start), dir + "/path_st.res");
    ok = ok && WriteBmp(PathMarker(Marker::Finish), dir + "/path_fin.res");
    ok = ok && WriteBmp(PathMarker(Marker::Middle), dir + "/path_ser.res");
    return ok;
}

// Resamples the rank-10 face into rounded-square RGBA icons of six sizes. Each icon is written as
// a PNG under "<size>x<size>/apps".
bool GenerateIcons(const std::string& dir, const std::string& fontBold)
{
    TextRenderer bold(fontBold);
    if (!bold.Ok()) return false;
    const Image face = RankFace(10, bold);  // the marshal's face, as on the board
    const int fw = face.Width(), fh = face.Height();
    bool ok = true;
    for (int size : {16, 32, 48, 64, 128, 256}) {
        // 4 x 4 samples a pixel: the face scaled to the icon, cut to a rounded square.
        const double radius = size * 0.18;
        std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                double r = 0, g = 0, b = 0, covered = 0;
                for (int sy = 0; sy < 4; ++sy) {
                    for (int sx = 0; sx < 4; ++sx) {
                        const double u = x + (sx + 0.5) / 4, v = y + (sy + 0.5) / 4;
                        // dx and dy measure how far a sample lies outside the rectangle inset by
                        // the radius. Samples beyond the corner circle are skipped. For a 16 px
                        // icon, the first sample (0.125, 0.125) gives dx = dy = 2.755, and 15.18 >
                        // 8.29, so it is left out.
                        const double dx = std::max({radius - u, u - (size - radius), 0.0});
                        const double dy = std::max({radius - v, v - (size - radius), 0.0});
                        if (dx * dx + dy * dy > radius * radius) continue;
                        // Nearest-texel lookup, scaled by 128/size. std::min keeps the index
                        // inside the face at the right and bottom edges.
                        const int px = std::min(fw - 1, static_cast<int>(u * fw / size));
                        const int py = std::min(fh - 1, static_cast<int>(v * fh / size));
                        uint8_t c[3];
                        face.GetBytes(px, py, c);
                        r += c[0];
                        g += c[1];
                        b += c[2];
                        covered += 1;
                    }
                }
                // RGB is averaged over the covered samples only, so the colour at the rounded edge
                // is not darkened by missing samples. Alpha carries the coverage: 8 of 16 samples
                // give lround(127.5) = 128. Pixels with no covered sample keep the vector's zero
                // RGB and get alpha 0.
                uint8_t* out = &rgba[(static_cast<size_t>(y) * size + x) * 4];
                if (covered > 0) {
                    out[0] = static_cast<uint8_t>(std::lround(r / covered));
                    out[1] = static_cast<uint8_t>(std::lround(g / covered));
                    out[2] = static_cast<uint8_t>(std::lround(b / covered));
                }
                out[3] = static_cast<uint8_t>(std::lround(255.0 * covered / 16));
            }
        }
        const std::string folder = dir + "/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
        // Once one size fails, ok && skips creating the folders and writing the files for the
        // remaining sizes.
        ok = ok && MakeDirs(folder) && WritePngRgba(size, size, rgba, folder + "/velmonar.png");
    }
    return ok;
}
