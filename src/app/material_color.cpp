/*
 * Converts colours between sRGB and hue, chroma and tone, and builds light and dark schemes from
 * one seed colour. Hct::fromRgb measures the seed, CorePalette::of derives six palettes from it,
 * and the schemes pick tones from those. Hct::toRgb goes the other way: findResultByJ looks for
 * the exact colour, and bisectToLimit steps in when sRGB has none, keeping hue and luminance but
 * giving up chroma. Both directions share ViewingConditions::standard(). Linear channels and
 * luminance y run from 0 to 100, not 0 to 1.
 */
#include "app/material_color.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace MaterialColor {
namespace {

using Vec3 = std::array<double, 3>;
using Mat3 = std::array<Vec3, 3>;

constexpr double kPi = std::numbers::pi;

// Treats v as a column: each result is one row of m times v.
Vec3 multiply(const Vec3& v, const Mat3& m) {
    return {v[0] * m[0][0] + v[1] * m[0][1] + v[2] * m[0][2],
            v[0] * m[1][0] + v[1] * m[1][1] + v[2] * m[1][2],
            v[0] * m[2][0] + v[1] * m[2][1] + v[2] * m[2][2]};
}

// With multiply() above, the result applies b first and then a, so the order of the arguments
// matters.
Mat3 product(const Mat3& a, const Mat3& b) {
    Mat3 r{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j];
    return r;
}

// Cofactors divided by the determinant, which must not be zero.
Mat3 inverse(const Mat3& m) {
    const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                       m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                       m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    Mat3 r{};
    r[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) / det;
    r[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) / det;
    r[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) / det;
    r[1][0] = (m[1][2] * m[2][0] - m[1][0] * m[2][2]) / det;
    r[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) / det;
    r[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) / det;
    r[2][0] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) / det;
    r[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) / det;
    r[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) / det;
    return r;
}

// Rows give X, Y and Z. The middle row is the luminance weights, repeated in kYFromLinearRgb; they
// add up to 1, so white at 100, 100, 100 has Y = 100.
constexpr Mat3 kSrgbToXyz = {
    {{0.41233895, 0.35762064, 0.18051042}, {0.2126, 0.7152, 0.0722}, {0.01932141, 0.11916382, 0.95034478}}};
// XYZ to the CAM16 cone responses.
constexpr Mat3 kXyzToCam16Rgb = {
    {{0.401288, 0.650173, -0.051461}, {-0.250268, 1.204414, 0.045854}, {-0.002079, 0.048952, 0.953127}}};
constexpr Vec3 kWhitePointD65 = {95.047, 100.0, 108.883};
constexpr Vec3 kYFromLinearRgb = {0.2126, 0.7152, 0.0722};

// std::fmod keeps the sign of its first argument, so -30 stays -30 and needs the added turn to
// become 330.
double sanitizeDegrees(double degrees) {
    degrees = std::fmod(degrees, 360.0);
    return degrees < 0 ? degrees + 360.0 : degrees;
}

// Four whole turns are added first so that std::fmod sees a positive number. This holds for angles
// above -8π, which the hue differences taken here never reach.
double sanitizeRadians(double angle) {
    return std::fmod(angle + kPi * 8, kPi * 2);
}

// sRGB component 0–255 to linear 0–100.
double linearized(double component) {
    const double n = component / 255.0;
    return n <= 0.040449936 ? n / 12.92 * 100.0 : std::pow((n + 0.055) / 1.055, 2.4) * 100.0;
}

// Linear 0–100 to sRGB 0–255 without rounding.
double trueDelinearized(double linear) {
    const double n = linear / 100.0;
    const double d = n <= 0.0031308 ? n * 12.92 : 1.055 * std::pow(n, 1.0 / 2.4) - 0.055;
    return d * 255.0;
}

// The clamp takes up linear values slightly outside 0 to 100, which the solver lets through.
int delinearized(double linear) {
    return std::clamp(int(std::lround(trueDelinearized(linear))), 0, 255);
}

// Cubic above L* 8 and a straight line below it. L* 50 gives (66 / 116)³ × 100, about 18.4.
double yFromLstar(double lstar) {
    const double fy = (lstar + 16.0) / 116.0;
    return (lstar > 8.0 ? fy * fy * fy : lstar / (24389.0 / 27.0)) * 100.0;
}

// Inverse of yFromLstar. The limit 216 / 24389 is (24 / 116)³, the value at L* 8, so both
// functions change branch at the same point.
double lstarFromY(double y) {
    const double n = y / 100.0;
    return n > 216.0 / 24389.0 ? 116.0 * std::cbrt(n) - 16.0 : 24389.0 / 27.0 * n;
}

QRgb rgbFromLinear(const Vec3& linear) {
    return qRgb(delinearized(linear[0]), delinearized(linear[1]), delinearized(linear[2]));
}

QRgb rgbFromLstar(double lstar) {
    const int c = delinearized(yFromLstar(lstar));
    return qRgb(c, c, c);
}

Vec3 linearFromRgb(QRgb rgb) {
    return {linearized(qRed(rgb)), linearized(qGreen(rgb)), linearized(qBlue(rgb))};
}

// The standard viewing conditions: D65 white, a grey world of L* 50, average surround.
struct ViewingConditions {
    double n, aw, nbb, ncb, c, nc, fl, flRoot, z;
    Vec3 rgbD;
    Mat3 scaledDiscountFromLinearRgb; // linear sRGB → discounted, luminance-scaled cone responses
    Mat3 linearRgbFromScaledDiscount;
    std::array<double, 255> criticalPlanes; // linear values halfway between sRGB steps

    // Built on first use and shared afterwards, since the values depend on nothing but constants.
    static const ViewingConditions& standard() {
        static const ViewingConditions vc = make();
        return vc;
    }

private:
    static ViewingConditions make() {
        ViewingConditions vc{};
        // About 63.66 × 0.184 = 11.7.
        const double adaptingLuminance = 200.0 / kPi * yFromLstar(50.0) / 100.0;
        const double surround = 2.0;
        const Vec3 rgbW = multiply(kWhitePointD65, kXyzToCam16Rgb);
        const double f = 0.8 + surround / 10.0;
        // A surround of 2 makes f equal to 1, which selects the first branch and gives c = 0.69.
        vc.c = f >= 0.9 ? 0.59 + (0.69 - 0.59) * ((f - 0.9) * 10.0)
                        : 0.525 + (0.59 - 0.525) * ((f - 0.8) * 10.0);
        // The degree of adaptation to the white point, here about 0.85; the clamp keeps it a valid
        // blending weight.
        const double d =
            std::clamp(f * (1.0 - (1.0 / 3.6) * std::exp((-adaptingLuminance - 42.0) / 92.0)), 0.0, 1.0);
        vc.nc = f;
        // The gain of each cone channel, blended by d between full correction to 100 and no
        // correction at all.
        for (int i = 0; i < 3; ++i)
            vc.rgbD[i] = d * (100.0 / rgbW[i]) + 1.0 - d;
        const double k = 1.0 / (5.0 * adaptingLuminance + 1.0);
        const double k4 = k * k * k * k;
        const double k4F = 1.0 - k4;
        // Comes to about 0.39 here, where k4 is close to zero and the cube root term decides.
        vc.fl = k4 * adaptingLuminance + 0.1 * k4F * k4F * std::cbrt(5.0 * adaptingLuminance);
        vc.flRoot = std::pow(vc.fl, 0.25);
        vc.n = yFromLstar(50.0) / kWhitePointD65[1];
        vc.z = 1.48 + std::sqrt(vc.n);
        vc.nbb = 0.725 / std::pow(vc.n, 0.2);
        vc.ncb = vc.nbb;
        Vec3 rgbA{};
        // Runs white itself through the same compression as any colour, so that aw becomes the
        // reference the lightness J is measured against.
        for (int i = 0; i < 3; ++i) {
            const double factor = std::pow(vc.fl * vc.rgbD[i] * rgbW[i] / 100.0, 0.42);
            rgbA[i] = 400.0 * factor / (factor + 27.13);
        }
        vc.aw = (2.0 * rgbA[0] + rgbA[1] + 0.05 * rgbA[2]) * vc.nbb;

        // Folds sRGB to XYZ, XYZ to cones, the channel gains and the luminance factor into one
        // matrix, so the solver needs a single multiplication each way.
        Mat3 discount{};
        for (int i = 0; i < 3; ++i)
            discount[i][i] = vc.rgbD[i] * vc.fl / 100.0;
        vc.scaledDiscountFromLinearRgb = product(discount, product(kXyzToCam16Rgb, kSrgbToXyz));
        vc.linearRgbFromScaledDiscount = inverse(vc.scaledDiscountFromLinearRgb);
        // Plane i is where rounding turns from i to i + 1: plane 127 is the linear value of
        // component 127.5.
        for (std::size_t i = 0; i < vc.criticalPlanes.size(); ++i)
            vc.criticalPlanes[i] = linearized(double(i) + 0.5);
        return vc;
    }
};

// The sign is handled apart because std::pow of a negative base with a fractional exponent is not
// a number. The size of the result stays below 400.
double chromaticAdaptation(double component) {
    const double af = std::pow(std::abs(component), 0.42);
    return (component < 0 ? -1.0 : component > 0 ? 1.0 : 0.0) * 400.0 * af / (af + 27.13);
}

double inverseChromaticAdaptation(double adapted) {
    const double adaptedAbs = std::abs(adapted);
    // Solves the compression for the power term. Past 400 the quotient would turn negative, and
    // std::max keeps it out of std::pow.
    const double base = std::max(0.0, 27.13 * adaptedAbs / (400.0 - adaptedAbs));
    return (adapted < 0 ? -1.0 : adapted > 0 ? 1.0 : 0.0) * std::pow(base, 1.0 / 0.42);
}

// CAM16 hue (radians) of a linear sRGB colour.
double hueOf(const Vec3& linear) {
    const Vec3 scaled = multiply(linear, ViewingConditions::standard().scaledDiscountFromLinearRgb);
    const double rA = chromaticAdaptation(scaled[0]);
    const double gA = chromaticAdaptation(scaled[1]);
    const double bA = chromaticAdaptation(scaled[2]);
    // a and b are the red-green and yellow-blue opponent signals; their angle is the hue.
    const double a = (11.0 * rA + -12.0 * gA + bA) / 11.0;
    const double b = (rA + gA - 2.0 * bA) / 9.0;
    return std::atan2(b, a);
}

// Whether b is met before c when turning upwards from a, across the zero point too. In degrees,
// 350, 10, 30 compares 20 with 40 and holds. When a equals c it is false for every b.
bool areInCyclicOrder(double a, double b, double c) {
    return sanitizeRadians(b - a) < sanitizeRadians(c - a);
}

Vec3 lerpPoint(const Vec3& source, double t, const Vec3& target) {
    return {source[0] + (target[0] - source[0]) * t, source[1] + (target[1] - source[1]) * t,
            source[2] + (target[2] - source[2]) * t};
}

Vec3 setCoordinate(const Vec3& source, double coordinate, const Vec3& target, int axis) {
    // The two points must differ on this axis, or the division is by zero; bisectToLimit skips
    // axes where they are equal.
    const double t = (coordinate - source[axis]) / (target[axis] - source[axis]);
    return lerpPoint(source, t, target);
}

bool isBounded(double x) {
    return 0.0 <= x && x <= 100.0;
}

// The n-th of the 12 points where the plane of luminance y cuts the edges of the RGB
// cube, or {-1,-1,-1} when that edge is not cut.
Vec3 nthVertex(double y, int n) {
    const double kR = kYFromLinearRgb[0], kG = kYFromLinearRgb[1], kB = kYFromLinearRgb[2];
    // The pair of fixed channels runs through the four combinations of 0 and 100, while n / 4
    // picks the channel that is solved for: red, then green, then blue.
    const double coordA = n % 4 <= 1 ? 0.0 : 100.0;
    const double coordB = n % 2 == 0 ? 0.0 : 100.0;
    if (n < 4) {
        const double r = (y - coordA * kG - coordB * kB) / kR;
        return isBounded(r) ? Vec3{r, coordA, coordB} : Vec3{-1, -1, -1};
    }
    if (n < 8) {
        // For y = 50 and n = 5, red is 100 and blue 0, so g = (50 - 21.26) / 0.7152, about 40.2:
        // the plane cuts that edge.
        const double g = (y - coordB * kR - coordA * kB) / kG;
        return isBounded(g) ? Vec3{coordB, g, coordA} : Vec3{-1, -1, -1};
    }
    const double b = (y - coordA * kR - coordB * kG) / kB;
    return isBounded(b) ? Vec3{coordA, coordB, b} : Vec3{-1, -1, -1};
}

// Goes through the cut points and narrows them to the two neighbours in hue that enclose
// targetHue. The colour wanted lies on the line between them.
std::array<Vec3, 2> bisectToSegment(double y, double targetHue) {
    Vec3 left{-1, -1, -1}, right = left;
    double leftHue = 0.0, rightHue = 0.0;
    bool initialized = false, uncut = true;
    for (int n = 0; n < 12; ++n) {
        const Vec3 mid = nthVertex(y, n);
        // Catches the marker for an edge that is not cut; real points have no negative channel.
        if (mid[0] < 0)
            continue;
        const double midHue = hueOf(mid);
        if (!initialized) {
            // The first point serves as both ends, standing for the whole circle.
            left = right = mid;
            leftHue = rightHue = midHue;
            initialized = true;
            continue;
        }
        // While both ends are the same point the order test cannot succeed, so uncut lets the
        // second point split the circle. Later points matter only when they fall inside the
        // current arc.
        if (uncut || areInCyclicOrder(leftHue, midHue, rightHue)) {
            uncut = false;
            if (areInCyclicOrder(leftHue, targetHue, midHue)) {
                right = mid;
                rightHue = midHue;
            } else {
                left = mid;
                leftHue = midHue;
            }
        }
    }
    return {left, right};
}

// The most chromatic colour of the hue at luminance y, on the surface of the RGB cube.
Vec3 bisectToLimit(double y, double targetHue) {
    const auto& planes = ViewingConditions::standard().criticalPlanes;
    auto [left, right] = bisectToSegment(y, targetHue);
    double leftHue = hueOf(left);
    // Narrows the segment on one channel after another, until its ends lie between neighbouring
    // rounding planes and more precision would hardly show in 8 bits.
    for (int axis = 0; axis < 3; ++axis) {
        if (left[axis] == right[axis])
            continue;
        int lPlane, rPlane;
        if (left[axis] < right[axis]) {
            // Plane i sits at i + 0.5, hence the subtraction. Rounding goes outwards so the planes
            // enclose the segment: ends at 10 and 20 give planes 9 and 20, at 9.5 and 20.5.
            lPlane = int(std::floor(trueDelinearized(left[axis]) - 0.5));
            rPlane = int(std::ceil(trueDelinearized(right[axis]) - 0.5));
        } else {
            lPlane = int(std::ceil(trueDelinearized(left[axis]) - 0.5));
            rPlane = int(std::floor(trueDelinearized(right[axis]) - 0.5));
        }
        // The planes run at most from -1 to 255, a distance of 256, which eight halvings bring
        // down to 1.
        for (int i = 0; i < 8 && std::abs(rPlane - lPlane) > 1; ++i) {
            const int mPlane = int(std::floor((lPlane + rPlane) / 2.0));
            const Vec3 mid =
                setCoordinate(left, planes[std::size_t(std::clamp(mPlane, 0, 254))], right, axis);
            const double midHue = hueOf(mid);
            // The target lies between left and mid, so right moves in; otherwise left does, and
            // leftHue must move with it for the next test.
            if (areInCyclicOrder(leftHue, targetHue, midHue)) {
                right = mid;
                rPlane = mPlane;
            } else {
                left = mid;
                leftHue = midHue;
                lPlane = mPlane;
            }
        }
    }
    return lerpPoint(left, 0.5, right);
}

// Newton iteration on J for the exact hue and chroma; 0 when the colour lies outside sRGB.
QRgb findResultByJ(double hueRadians, double chroma, double y) {
    const ViewingConditions& vc = ViewingConditions::standard();
    // A first guess near the answer: y = 18.4 starts at about 47.
    double j = std::sqrt(y) * 11.0;
    // These terms depend on hue and viewing conditions but not on j, so they stay outside the
    // loop.
    const double tInnerCoeff = 1.0 / std::pow(1.64 - std::pow(0.29, vc.n), 0.73);
    const double eHue = 0.25 * (std::cos(hueRadians + 2.0) + 3.8);
    const double p1 = eHue * (50000.0 / 13.0) * vc.nc * vc.ncb;
    const double hSin = std::sin(hueRadians);
    const double hCos = std::cos(hueRadians);
    for (int iteration = 0; iteration < 5; ++iteration) {
        const double jNormalized = j / 100.0;
        // Zero chroma or zero j would otherwise lead to a division by zero or a meaningless ratio.
        const double alpha = chroma == 0.0 || j == 0.0 ? 0.0 : chroma / std::sqrt(jNormalized);
        // From here to the cone responses, the formulas of Hct::fromRgb are undone in reverse
        // order. A change to one side needs its counterpart on the other.
        const double t = std::pow(alpha * tInnerCoeff, 1.0 / 0.9);
        const double ac = vc.aw * std::pow(jNormalized, 1.0 / vc.c / vc.z);
        const double p2 = ac / vc.nbb;
        const double gamma = 23.0 * (p2 + 0.305) * t / (23.0 * p1 + 11.0 * t * hCos + 108.0 * t * hSin);
        const double a = gamma * hCos;
        const double b = gamma * hSin;
        const double rA = (460.0 * p2 + 451.0 * a + 288.0 * b) / 1403.0;
        const double gA = (460.0 * p2 - 891.0 * a - 261.0 * b) / 1403.0;
        const double bA = (460.0 * p2 - 220.0 * a - 6300.0 * b) / 1403.0;
        const Vec3 scaled = {inverseChromaticAdaptation(rA), inverseChromaticAdaptation(gA),
                             inverseChromaticAdaptation(bA)};
        const Vec3 linear = multiply(scaled, vc.linearRgbFromScaledDiscount);
        // A negative channel means no sRGB colour fits. Zero can stand for that because qRgb sets
        // alpha to 255, so even black is a non-zero value.
        if (linear[0] < 0 || linear[1] < 0 || linear[2] < 0)
            return 0;
        const double fnj =
            kYFromLinearRgb[0] * linear[0] + kYFromLinearRgb[1] * linear[1] + kYFromLinearRgb[2] * linear[2];
        if (fnj <= 0)
            return 0;
        // The fifth round accepts its luminance without the tolerance test. The upper limit just
        // below leaves 0.01 for rounding error.
        if (iteration == 4 || std::abs(fnj - y) < 0.002) {
            if (linear[0] > 100.01 || linear[1] > 100.01 || linear[2] > 100.01)
                return 0;
            return rgbFromLinear(linear);
        }
        // A Newton step that takes luminance to grow with the square of j, so the slope is 2 × fnj
        // / j. With j = 50, fnj = 20 and y = 18 it subtracts 100 / 40 and goes on from 47.5.
        j = j - (fnj - y) * j / (2.0 * fnj);
    }
    return 0;
}

} // namespace

// Takes the colour through XYZ, cone responses, adaptation and opponent signals to hue and chroma.
Hct Hct::fromRgb(QRgb rgb) {
    const ViewingConditions& vc = ViewingConditions::standard();
    const Vec3 xyz = multiply(linearFromRgb(rgb), kSrgbToXyz);
    const Vec3 cone = multiply(xyz, kXyzToCam16Rgb);
    Vec3 adapted{};
    for (int i = 0; i < 3; ++i) {
        const double d = vc.rgbD[i] * cone[i];
        const double af = std::pow(vc.fl * std::abs(d) / 100.0, 0.42);
        adapted[i] = (d < 0 ? -1.0 : 1.0) * 400.0 * af / (af + 27.13);
    }
    const double a = (11.0 * adapted[0] + -12.0 * adapted[1] + adapted[2]) / 11.0;
    const double b = (adapted[0] + adapted[1] - 2.0 * adapted[2]) / 9.0;
    const double u = (20.0 * adapted[0] + 20.0 * adapted[1] + 21.0 * adapted[2]) / 20.0;
    const double p2 = (40.0 * adapted[0] + 20.0 * adapted[1] + adapted[2]) / 20.0;
    const double hue = sanitizeDegrees(std::atan2(b, a) * 180.0 / kPi);
    const double ac = p2 * vc.nbb;
    // Lightness relative to white, needed here for the chroma and not returned.
    const double j = 100.0 * std::pow(ac / vc.aw, vc.c * vc.z);
    const double huePrime = hue < 20.14 ? hue + 360.0 : hue;
    const double eHue = 0.25 * (std::cos(huePrime * kPi / 180.0 + 2.0) + 3.8);
    const double p1 = 50000.0 / 13.0 * eHue * vc.nc * vc.ncb;
    const double t = p1 * std::hypot(a, b) / (u + 0.305);
    const double alpha = std::pow(t, 0.9) * std::pow(1.64 - std::pow(0.29, vc.n), 0.73);
    const double chroma = alpha * std::sqrt(j / 100.0);
    // Tone is L* computed from Y, not the J above, which is why toRgb can fix the luminance from
    // the tone alone.
    return {hue, chroma, lstarFromY(xyz[1])};
}

QRgb Hct::toRgb(double hue, double chroma, double tone) {
    // Without chroma, or at black or white, hue makes no difference and a grey is the answer. This
    // also keeps y = 0 away from the solver, which divides by luminance and j.
    if (chroma < 0.0001 || tone < 0.0001 || tone > 99.9999)
        return rgbFromLstar(tone);
    const double hueRadians = sanitizeDegrees(hue) / 180.0 * kPi;
    const double y = yFromLstar(tone);
    const QRgb exact = findResultByJ(hueRadians, chroma, y);
    if (exact != 0)
        return exact;
    return rgbFromLinear(bisectToLimit(y, hueRadians));
}

CorePalette CorePalette::of(QRgb seed) {
    const Hct hct = Hct::fromRgb(seed);
    // The primary palette has a chroma of at least 48, so a dull seed still gives a clear accent.
    // The tertiary hue may pass 360, as 320 + 60 = 380, which Hct::toRgb brings back into range.
    // The error palette is the same for every seed.
    return {TonalPalette(hct.hue, std::max(48.0, hct.chroma)),
            TonalPalette(hct.hue, 16.0),
            TonalPalette(hct.hue + 60.0, 24.0),
            TonalPalette(hct.hue, 4.0),
            TonalPalette(hct.hue, 8.0),
            TonalPalette(25.0, 84.0)};
}

namespace {
QColor c(QRgb rgb) {
    return QColor::fromRgb(rgb);
}
} // namespace

// Higher tones are lighter. Each colour and its "on" partner lie at least 50 tones apart, such as
// 40 with 100 or 90 with 30, which keeps text readable; move both when changing one.
Scheme Scheme::light(QRgb seed) {
    const CorePalette p = CorePalette::of(seed);
    Scheme s;
    s.primary = c(p.primary.tone(40));
    s.onPrimary = c(p.primary.tone(100));
    s.primaryContainer = c(p.primary.tone(90));
    s.onPrimaryContainer = c(p.primary.tone(10));
    s.secondary = c(p.secondary.tone(40));
    s.onSecondary = c(p.secondary.tone(100));
    s.secondaryContainer = c(p.secondary.tone(90));
    s.onSecondaryContainer = c(p.secondary.tone(10));
    s.tertiary = c(p.tertiary.tone(40));
    s.onTertiary = c(p.tertiary.tone(100));
    s.tertiaryContainer = c(p.tertiary.tone(90));
    s.onTertiaryContainer = c(p.tertiary.tone(10));
    s.error = c(p.error.tone(40));
    s.onError = c(p.error.tone(100));
    s.errorContainer = c(p.error.tone(90));
    s.onErrorContainer = c(p.error.tone(10));
    s.background = c(p.neutral.tone(99));
    s.onBackground = c(p.neutral.tone(10));
    s.surface = c(p.neutral.tone(99));
    s.onSurface = c(p.neutral.tone(10));
    s.surfaceVariant = c(p.neutralVariant.tone(90));
    s.onSurfaceVariant = c(p.neutralVariant.tone(30));
    s.outline = c(p.neutralVariant.tone(50));
    s.outlineVariant = c(p.neutralVariant.tone(80));
    s.shadow = c(p.neutral.tone(0));
    s.scrim = c(p.neutral.tone(0));
    s.inverseSurface = c(p.neutral.tone(20));
    s.onInverseSurface = c(p.neutral.tone(95));
    // Tone 80 is the dark scheme's primary, to suit the dark inverseSurface.
    s.inversePrimary = c(p.primary.tone(80));
    return s;
}

// Uses the same palettes as light() with the tones largely turned round: accents go from 40 to 80
// and surfaces from 99 to 10. The closest pair is surfaceVariant with its text, 30 and 80.
Scheme Scheme::dark(QRgb seed) {
    const CorePalette p = CorePalette::of(seed);
    Scheme s;
    s.primary = c(p.primary.tone(80));
    s.onPrimary = c(p.primary.tone(20));
    s.primaryContainer = c(p.primary.tone(30));
    s.onPrimaryContainer = c(p.primary.tone(90));
    s.secondary = c(p.secondary.tone(80));
    s.onSecondary = c(p.secondary.tone(20));
    s.secondaryContainer = c(p.secondary.tone(30));
    s.onSecondaryContainer = c(p.secondary.tone(90));
    s.tertiary = c(p.tertiary.tone(80));
    s.onTertiary = c(p.tertiary.tone(20));
    s.tertiaryContainer = c(p.tertiary.tone(30));
    s.onTertiaryContainer = c(p.tertiary.tone(90));
    s.error = c(p.error.tone(80));
    s.onError = c(p.error.tone(20));
    s.errorContainer = c(p.error.tone(30));
    s.onErrorContainer = c(p.error.tone(90));
    s.background = c(p.neutral.tone(10));
    s.onBackground = c(p.neutral.tone(90));
    s.surface = c(p.neutral.tone(10));
    s.onSurface = c(p.neutral.tone(90));
    s.surfaceVariant = c(p.neutralVariant.tone(30));
    s.onSurfaceVariant = c(p.neutralVariant.tone(80));
    s.outline = c(p.neutralVariant.tone(60));
    // The same tone as surfaceVariant, so this line stands out against surface but not against
    // surfaceVariant.
    s.outlineVariant = c(p.neutralVariant.tone(30));
    s.shadow = c(p.neutral.tone(0));
    s.scrim = c(p.neutral.tone(0));
    s.inverseSurface = c(p.neutral.tone(90));
    s.onInverseSurface = c(p.neutral.tone(20));
    // Tone 40 is the light scheme's primary, to suit the light inverseSurface.
    s.inversePrimary = c(p.primary.tone(40));
    return s;
}

} // namespace MaterialColor
