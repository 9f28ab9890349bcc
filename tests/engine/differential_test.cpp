// The production engine against the literal one: on every matrix and
// parameter set of the corpus both must append the same bytes to the
// experiment file and report the same progress and status to the observer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine.h"
#include "engine/literal/sc_run.h"
#include "engine/literal/spmc_run.h"
#include "number_format.h"
#include "support/files.h"
#include "engine/support/run_outcome.h"

namespace {

using Matrix = std::vector<std::vector<double>>;

struct Point {
    double x;
    double y;
};

// Own draws from the raw mt19937 output: the standard distributions may
// differ between libraries, and rand() belongs to the engines.
class Draws {
public:
    explicit Draws(std::uint32_t seed) : gen_(seed) {}
    double uniform() { return gen_() / 4294967296.0; }  // [0, 1)
    double gaussian() {
        const double u = 1.0 - uniform();  // (0, 1]
        return std::sqrt(-2.0 * std::log(u)) * std::cos(6.283185307179586 * uniform());
    }
    int below(int n) { return static_cast<int>(uniform() * n); }

private:
    std::mt19937 gen_;
};

// n points in `groups` gaussian blobs whose centres lie in [0, 100)^2.
std::vector<Point> blobs(int n, int groups, double spread, std::uint32_t seed) {
    Draws draw(seed);
    std::vector<Point> centres;
    for (int g = 0; g < groups; ++g)
        centres.push_back({100 * draw.uniform(), 100 * draw.uniform()});
    std::vector<Point> points;
    for (int i = 0; i < n; ++i) {
        const Point& c = centres[i * groups / std::max(n, 1)];
        points.push_back({c.x + spread * draw.gaussian(), c.y + spread * draw.gaussian()});
    }
    return points;
}

std::vector<Point> uniformPoints(int n, std::uint32_t seed) {
    Draws draw(seed);
    std::vector<Point> points;
    for (int i = 0; i < n; ++i) points.push_back({draw.uniform(), draw.uniform()});
    return points;
}

// An integer lattice: many exactly equal distances, so neighbour picks tie.
std::vector<Point> lattice(int width, int height) {
    std::vector<Point> points;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) points.push_back({double(x), double(y)});
    return points;
}

// Every `every`-th point becomes a copy of its predecessor: zero distances
// off the diagonal.
std::vector<Point> withCopies(std::vector<Point> points, int every) {
    for (std::size_t i = 1; i < points.size(); ++i)
        if (i % every == 0) points[i] = points[i - 1];
    return points;
}

Matrix distances(const std::vector<Point>& points) {
    Matrix d(points.size(), std::vector<double>(points.size()));
    for (std::size_t i = 0; i < points.size(); ++i)
        for (std::size_t j = 0; j < points.size(); ++j)
            d[i][j] = std::hypot(points[i].x - points[j].x, points[i].y - points[j].y);
    return d;
}

// Shifted down by a part of the mean distance: negative entries off the diagonal.
Matrix shifted(Matrix d, double partOfMean) {
    double sum = 0;
    for (const auto& row : d)
        for (double v : row) sum += v;
    const double shift = partOfMean * sum / std::max<double>(1, d.size() * d.size());
    for (std::size_t i = 0; i < d.size(); ++i)
        for (std::size_t j = 0; j < d.size(); ++j)
            if (i != j) d[i][j] -= shift;
    return d;
}

// The upper triangle scaled by random factors in [0.5, 1.5): D(i,j) != D(j,i).
Matrix lopsided(Matrix d, std::uint32_t seed) {
    Draws draw(seed);
    for (std::size_t i = 0; i < d.size(); ++i)
        for (std::size_t j = i + 1; j < d.size(); ++j) d[i][j] *= 0.5 + draw.uniform();
    return d;
}

// Independent entries, diagonal included: no metric at all.
Matrix randomEntries(int n, std::uint32_t seed) {
    Draws draw(seed);
    Matrix d(n, std::vector<double>(n));
    for (auto& row : d)
        for (double& v : row) v = 10 * draw.uniform();
    return d;
}

// Entries at and just above the largest distance a neighbour pick takes
// (1e6), zeros, and, if asked, small values.
Matrix pickLimitEntries(int n, std::uint32_t seed, bool small) {
    const double above = std::nextafter(1e6, 2e6);
    Draws draw(seed);
    Matrix d(n, std::vector<double>(n));
    for (auto& row : d) {
        for (double& v : row) {
            const int kind = draw.below(small ? 6 : 4);
            if (kind < 2) {
                v = small ? 0.0 : 1e6;
            } else if (kind == 2) {
                v = above;
            } else {
                v = kind == 3 ? 0.0 : 0.5 + 3 * draw.uniform();
            }
        }
    }
    return d;
}

// Values as the test-matrix generator writes them: six significant digits,
// each followed by a blank, and the row number ending the line. The reader
// takes that number as the next row's first entry.
std::string generatorText(const Matrix& d) {
    std::string text;
    for (std::size_t i = 0; i < d.size(); ++i) {
        for (double v : d[i]) text += krv::formatG(v) + ' ';
        text += std::to_string(i + 1) + '\n';
    }
    return text;
}

std::string sixDigitText(const Matrix& d) {
    std::string text;
    for (const auto& row : d) {
        for (std::size_t j = 0; j < row.size(); ++j) text += (j ? " " : "") + krv::formatG(row[j]);
        text += '\n';
    }
    return text;
}

// The same values in the spellings the reader accepts: signs, exponents,
// a leading or trailing point, tabs and CR LF line ends.
std::string mixedSpellingText(const Matrix& d, std::uint32_t seed) {
    Draws draw(seed);
    std::string text;
    char buffer[64];
    for (const auto& row : d) {
        for (std::size_t j = 0; j < row.size(); ++j) {
            const double v = row[j];
            switch (draw.below(5)) {
                case 0: std::snprintf(buffer, sizeof buffer, "%+.17g", v); break;
                case 1: std::snprintf(buffer, sizeof buffer, "%.16E", v); break;
                case 2: std::snprintf(buffer, sizeof buffer, "%.40f", v); break;
                default: std::snprintf(buffer, sizeof buffer, "%.17g", v); break;
            }
            std::string word = buffer;
            if (v == std::floor(v) && std::fabs(v) < 1e15) {
                std::snprintf(buffer, sizeof buffer, "%.0f.", v);  // "3."
                word = buffer;
            } else if (word.compare(0, 2, "0.") == 0) {
                word.erase(0, 1);  // ".25"
            }
            text += word;
            text += draw.below(3) == 0 ? "\t" : " ";
        }
        text += "\r\n";
    }
    return text;
}

// Replaces the word with the given index (0-based, white-space separated) by `word`.
std::string replaceWord(const std::string& text, int index, const std::string& word) {
    std::size_t pos = 0;
    for (int w = 0;; ++w) {
        pos = text.find_first_not_of(" \t\r\n", pos);
        if (pos == std::string::npos) return text;
        std::size_t end = text.find_first_of(" \t\r\n", pos);
        if (end == std::string::npos) end = text.size();
        if (w == index) return text.substr(0, pos) + word + text.substr(end);
        pos = end;
    }
}

std::string withoutFinalNewline(std::string text) {
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

std::string exact(const Matrix& d) { return krvtest::matrixText(d); }

// Parameters: the defaults with the named changes.
struct P {
    krv::RunParameters p;
    P& k(int v) { return set(p.knear, v); }
    P& mins(int v) { return set(p.mins, v); }
    P& stab(int v) { return set(p.stabmin, v); }
    P& q(int v) { return set(p.q, v); }
    P& mcs(int v) { return set(p.mcs, v); }
    P& thr(double v) { return set(p.schwelle, v); }
    P& temps(double tmin, double tmax, int steps) {
        p.tmin = tmin;
        p.tmax = tmax;
        return set(p.ntsteps, steps);
    }
    P& dtmin(double v) { return set(p.deltaTmin, v); }
    P& tol(double v) { return set(p.toleranz, v); }
    template <typename T>
    P& set(T& field, T value) {
        field = value;
        return *this;
    }
    operator krv::RunParameters() const { return p; }
};

enum class Method { Spmc, Sc };

struct Case {
    std::string name;  // letters, digits and '_' only: the test's name
    Method method;
    std::function<std::string()> matrix;  // built when the case runs
    krv::RunParameters params;
};

Case spmc(std::string name, std::function<std::string()> matrix, krv::RunParameters params) {
    return {std::move(name), Method::Spmc, std::move(matrix), params};
}
Case sc(std::string name, std::function<std::string()> matrix, krv::RunParameters params) {
    return {std::move(name), Method::Sc, std::move(matrix), params};
}

std::function<std::string()> fixedText(const std::string& text) {
    return [text] { return text; };
}

std::string tooManyLines() { return std::string(krv::maxindex + 1, '\n'); }

// Small enough that the literal engine runs the whole table in seconds: steps
// of 0.01 (SC 0.005) that the stop rule ends after some dozens of
// temperatures, few sweeps for the larger matrices.
std::vector<Case> defaultCases() {
    const auto blobText = [](int n, int groups, double spread, std::uint32_t seed) {
        return [=] { return exact(distances(blobs(n, groups, spread, seed))); };
    };
    const auto uniformText = [](int n, std::uint32_t seed) {
        return [=] { return exact(distances(uniformPoints(n, seed))); };
    };
    const P quick = P().mcs(20).temps(0, 0.2, 20);
    const P scQuick = P().mcs(20).temps(0, 0.1, 20);
    return {
        // Degenerate files.
        spmc("Spmc_Empty", fixedText(""), quick),
        sc("Sc_Empty", fixedText(""), scQuick),
        spmc("Spmc_MissingFile", nullptr, quick),
        sc("Sc_MissingFile", nullptr, scQuick),
        spmc("Spmc_OnePoint", fixedText("0\n"), quick),
        sc("Sc_OnePoint", fixedText("0\n"), scQuick),
        spmc("Spmc_TwoPointsNoFinalNewline", fixedText("0 1\n1 0"), P(quick).mins(1)),
        sc("Sc_NoFinalNewline",
           [] { return withoutFinalNewline(exact(distances(blobs(30, 2, 2, 54)))); },
           P(scQuick).mins(4)),
        spmc("Spmc_ThreeBlankLines", fixedText("\n\n\n"), P(quick).k(1)),
        sc("Sc_ThreeBlankLines", fixedText("\n\n\n"), P(scQuick).mins(1).stab(1)),
        spmc("Spmc_TooManyLines", tooManyLines, quick),
        sc("Sc_TooManyLines", tooManyLines, scQuick),

        // Blobs and uniform points.
        spmc("Spmc_Blobs2_N40", blobText(40, 2, 3, 1), P(quick).mins(5)),
        spmc("Spmc_Blobs3_N90_Q2", blobText(90, 3, 5, 2), P(quick).q(2).mins(8)),
        spmc("Spmc_Blobs4_N150_Mcs5", blobText(150, 4, 4, 3), P(quick).mcs(5).mins(4)),
        spmc("Spmc_Blobs3_N250_Mcs5", blobText(250, 3, 6, 4),
             P(quick).mcs(5).q(3).mins(4).temps(0, 0.2, 10)),
        spmc("Spmc_Uniform_N60_Q40", uniformText(60, 5), P(quick).q(40).mins(4)),
        spmc("Spmc_Uniform_N1", uniformText(1, 6), quick),
        sc("Sc_Blobs3_N90", blobText(90, 3, 2, 7), P(scQuick).q(3).mins(6)),
        sc("Sc_Blobs4_N120_Mcs10", blobText(120, 4, 2, 8), P(scQuick).mcs(10).q(2).mins(20)),
        sc("Sc_Uniform_N50", uniformText(50, 9), P(scQuick).mins(5).stab(2)),

        // Ties and zero distances.
        spmc("Spmc_Lattice_7x6", [] { return exact(distances(lattice(7, 6))); }, P(quick).mins(6)),
        sc("Sc_TwoLattices_8x5",
           [] {
               std::vector<Point> p = lattice(8, 5);
               for (Point& a : p) a.x += a.x >= 4 ? 2 : 0;
               return exact(distances(p));
           },
           P(scQuick).q(3).mins(4)),
        spmc("Spmc_CopiesEvery3_N60",
             [] { return exact(distances(withCopies(blobs(60, 2, 2, 10), 3))); }, P(quick).mins(6)),
        sc("Sc_CopiesEvery2_N60",
           [] { return exact(distances(withCopies(blobs(60, 3, 2, 11), 2))); },
           P(scQuick).mins(6)),
        // Every distance 0: the mean distance is 0 and every coupling 0/0.
        spmc("Spmc_AllIdentical_N20", [] { return exact(Matrix(20, std::vector<double>(20))); },
             quick),
        sc("Sc_AllIdentical_N20", [] { return exact(Matrix(20, std::vector<double>(20))); },
           P(scQuick).mins(3)),
        // The outlier's one pick is far beyond the mean pick distance: its
        // coupling underflows to 0, and at T 0 that gives 0/0.
        spmc("Spmc_FarOutlierAtT0",
             [] {
                 std::vector<Point> p = blobs(60, 1, 0.01, 12);
                 p.push_back({5e5, 0});
                 return exact(distances(p));
             },
             P(quick).k(1).mins(4)),
        // Entries above 1e6 (and 0) are never picked; rows left without
        // enough candidates pick point 0.
        spmc("Spmc_PickLimit", [] { return exact(pickLimitEntries(24, 55, false)); },
             P(quick).k(3).mins(3)),
        spmc("Spmc_PickLimit_K40", [] { return exact(pickLimitEntries(48, 60, false)); },
             P(quick).k(40).mins(3)),
        spmc("Spmc_PickLimit_K20", [] { return exact(pickLimitEntries(24, 59, true)); },
             P(quick).k(20).mins(3)),
        sc("Sc_PickLimit", [] { return exact(pickLimitEntries(24, 56, false)); },
           P(scQuick).k(3).mins(3)),

        // Negative entries and non-symmetric matrices.
        spmc("Spmc_Negative_N50",
             [] { return exact(shifted(distances(blobs(50, 2, 4, 13)), 0.5)); }, P(quick).mins(5)),
        sc("Sc_Negative_N50", [] { return exact(shifted(distances(blobs(50, 2, 4, 14)), 0.5)); },
           P(scQuick).mins(5)),
        spmc("Spmc_Lopsided_N80",
             [] { return exact(lopsided(distances(blobs(80, 3, 4, 15)), 16)); }, P(quick).mins(6)),
        sc("Sc_Lopsided_N80", [] { return exact(lopsided(distances(blobs(80, 3, 3, 17)), 18)); },
           P(scQuick).q(3).mins(5).temps(0.06, 0.1, 20)),
        spmc("Spmc_RandomEntries_N40", [] { return exact(randomEntries(40, 19)); },
             P(quick).mins(4)),

        // Neighbour counts at and above N.
        spmc("Spmc_KEqualsN_N25", blobText(25, 2, 3, 20), P(quick).k(25).mins(4)),
        spmc("Spmc_KAboveN_N12", blobText(12, 2, 3, 21), P(quick).k(40).mins(3)),
        sc("Sc_KAboveN_N30", blobText(30, 2, 1, 22),
           P(scQuick).k(35).q(3).mins(4).temps(0, 0.02, 20)),

        // Monte-Carlo steps, thresholds and temperature ranges.
        spmc("Spmc_Mcs1", blobText(40, 2, 3, 23), P(quick).mcs(1).mins(4)),
        // Values only the headless driver passes: no sweep at all, and a
        // threshold rule that links pairs of count 0 but not of count 1.
        spmc("Spmc_Mcs0_DriverOnly", blobText(30, 2, 3, 70), P(quick).mcs(0).mins(4)),
        spmc("Spmc_McsNegative_DriverOnly", blobText(30, 2, 3, 71),
             P(quick).mcs(-1).thr(-0.5).mins(4)),
        spmc("Spmc_Q0_DriverOnly", blobText(30, 2, 3, 72), P(quick).q(0).mins(4)),
        spmc("Spmc_Mcs2_Threshold0_5", blobText(40, 2, 3, 24), P(quick).mcs(2).thr(0.5).mins(4)),
        spmc("Spmc_Mcs4_Threshold0_75", blobText(40, 3, 3, 25), P(quick).mcs(4).thr(0.75).mins(4)),
        spmc("Spmc_Mcs5_Threshold0", blobText(40, 2, 3, 26), P(quick).mcs(5).thr(0).mins(4)),
        spmc("Spmc_Mcs5_Threshold1", blobText(40, 2, 3, 27), P(quick).mcs(5).thr(1).mins(4)),
        // The search for agreeing pairs: more or fewer sweeps may disagree,
        // spins in 2, 4 or 6 bit planes, ordered and disordered phases.
        spmc("Spmc_Defaults_N200", blobText(200, 3, 6, 61), P()),
        sc("Sc_Defaults_N150", blobText(150, 3, 2, 62), P()),
        spmc("Spmc_Mcs100_Threshold0_95", blobText(120, 3, 4, 63),
             P(quick).mcs(100).thr(0.95).mins(4)),
        spmc("Spmc_Mcs100_Threshold0_95_Q2", blobText(120, 3, 4, 64),
             P(quick).mcs(100).thr(0.95).q(2).mins(4)),
        spmc("Spmc_Mcs60_Q40_N150", blobText(150, 4, 4, 65), P(quick).mcs(60).q(40).mins(4)),
        spmc("Spmc_Mcs200_UntilSingletons_N150", blobText(150, 3, 4, 66),
             P(quick).mcs(200).mins(4)),
        spmc("Spmc_Mcs200_Threshold0_2_N150", blobText(150, 3, 4, 67),
             P(quick).mcs(200).thr(0.2).mins(4)),
        // 127 sweeps of which 20 may disagree: 6-sweep groups give 10 + 10
        // per word, no more than the disagreements allowed.
        spmc("Spmc_Mcs128_Threshold0_83", blobText(150, 3, 4, 68),
             P(quick).mcs(128).thr(0.83).mins(4)),
        spmc("Spmc_Mcs128_Threshold0_83_Uniform", uniformText(200, 69),
             P(quick).mcs(128).thr(0.83).mins(4)),
        // Pair counters across 64-sweep words.
        spmc("Spmc_Mcs64", blobText(30, 2, 3, 28), P(quick).mcs(64).mins(4)),
        spmc("Spmc_Mcs65_Threshold0_5", blobText(30, 2, 3, 29), P(quick).mcs(65).thr(0.5).mins(4)),
        spmc("Spmc_Mcs130", blobText(24, 3, 2, 30), P(quick).mcs(130).mins(3)),
        sc("Sc_Mcs1", blobText(40, 2, 2, 31), P(scQuick).mcs(1).mins(4)),
        sc("Sc_Mcs2_Threshold0", blobText(40, 2, 2, 32), P(scQuick).mcs(2).thr(0).mins(4)),
        sc("Sc_Mcs5_Threshold1", blobText(40, 2, 2, 33), P(scQuick).mcs(5).thr(1).mins(4)),
        sc("Sc_Q40", blobText(40, 2, 2, 34), P(scQuick).q(40).mins(4).temps(0, 0.01, 20)),
        sc("Sc_Q2", blobText(40, 3, 2, 53), P(scQuick).q(2).mins(4)),
        spmc("Spmc_TminAboveCap", blobText(20, 2, 3, 35), P(quick).temps(5.5, 6, 2)),
        sc("Sc_TminAboveCap", blobText(20, 2, 3, 36), P(scQuick).temps(5.5, 6, 2)),
        spmc("Spmc_TminNearCap", blobText(20, 2, 3, 37), P(quick).temps(4.8, 5.3, 2).mins(30)),
        // SC takes Delta T_min when the range gives a smaller step (or none).
        sc("Sc_StepFromDeltaTmin", blobText(30, 2, 2, 38),
           P(scQuick).q(3).mins(4).temps(0.02, 0.01, 5).dtmin(0.006)),
        sc("Sc_Tolerance0_Stab1", blobText(60, 3, 2, 39), P(scQuick).mins(5).stab(1).tol(0)),
        sc("Sc_Tolerance100", blobText(60, 3, 2, 40), P(scQuick).mins(5).tol(100)),
        spmc("Spmc_MinsAboveN", blobText(20, 2, 3, 41), P(quick).mins(40)),
        spmc("Spmc_Mins1", blobText(20, 2, 3, 42), P(quick).mins(1)),

        // Reading: spellings, the generator's row numbers, a word that is no number.
        spmc("Spmc_MixedSpellings",
             [] { return mixedSpellingText(distances(blobs(40, 2, 3, 43)), 44); },
             P(quick).mins(4)),
        sc("Sc_MixedSpellings",
           [] { return mixedSpellingText(distances(blobs(40, 2, 2, 45)), 46); },
           P(scQuick).mins(4)),
        spmc("Spmc_SixDigits", [] { return sixDigitText(distances(blobs(50, 3, 3, 47))); },
             P(quick).mins(5)),
        spmc("Spmc_GeneratorRowNumbers",
             [] { return generatorText(distances(blobs(50, 3, 3, 48))); }, P(quick).mins(5)),
        sc("Sc_GeneratorRowNumbers", [] { return generatorText(distances(blobs(50, 3, 2, 49))); },
           P(scQuick).q(3).mins(5).temps(0.05, 0.08, 30)),
        spmc("Spmc_WordInTheMiddle",
             [] { return replaceWord(exact(distances(blobs(40, 2, 3, 50))), 40 * 20 + 7, "x1"); },
             P(quick).mins(4)),
        sc("Sc_WordInTheMiddle",
           [] { return replaceWord(exact(distances(blobs(40, 2, 2, 51))), 40 * 25 + 3, "nan"); },
           P(scQuick).mins(4)),
        // Beyond the double range: infinite distances.
        spmc("Spmc_Overflow",
             [] { return replaceWord(exact(distances(blobs(20, 2, 3, 52))), 20 * 3 + 5, "1e400"); },
             P(quick).mins(3)),
        spmc("Spmc_NegativeOverflow",
             [] {
                 return replaceWord(exact(distances(blobs(20, 2, 3, 57))), 20 * 4 + 9, "-1e400");
             },
             P(quick).mins(3)),
        sc("Sc_NegativeOverflow",
           [] { return replaceWord(exact(distances(blobs(20, 2, 3, 58))), 20 * 4 + 9, "-1e400"); },
           P(scQuick).mins(3)),
    };
}

// Larger matrices, more sweeps and other parameter mixes: minutes with the
// literal engine. Each case varies shape, size, q, MCS, threshold and mins.
std::vector<Case> extendedCases() {
    struct Shape {
        const char* name;
        std::function<std::string(int, std::uint32_t)> text;
    };
    const std::vector<Shape> shapes = {
        {"Blobs3", [](int n, std::uint32_t s) { return exact(distances(blobs(n, 3, 4, s))); }},
        {"Blobs2Tight",
         [](int n, std::uint32_t s) { return exact(distances(blobs(n, 2, 1.5, s))); }},
        {"Blobs4Wide", [](int n, std::uint32_t s) { return exact(distances(blobs(n, 4, 8, s))); }},
        {"Uniform", [](int n, std::uint32_t s) { return exact(distances(uniformPoints(n, s))); }},
        {"Copies",
         [](int n, std::uint32_t s) { return exact(distances(withCopies(blobs(n, 3, 3, s), 3))); }},
        {"Lopsided",
         [](int n, std::uint32_t s) {
             return exact(lopsided(distances(blobs(n, 3, 4, s)), s + 1));
         }},
        {"Negative",
         [](int n, std::uint32_t s) { return exact(shifted(distances(blobs(n, 2, 4, s)), 0.3)); }},
        {"GeneratorRows",
         [](int n, std::uint32_t s) { return generatorText(distances(blobs(n, 3, 8, s))); }},
        {"SixDigitLattice",
         [](int n, std::uint32_t) {
             const int side = static_cast<int>(std::sqrt(n));
             return sixDigitText(distances(lattice(side, n / side)));
         }},
    };
    const int sizes[] = {120, 200, 300};
    const int spmcQ[] = {2, 3, 10, 40};
    const int scQ[] = {3, 3, 10};
    const int sweeps[] = {30, 100, 200};
    const struct {
        double value;
        const char* name;
    } thresholds[] = {{0.5, "0_5"}, {0.7, "0_7"}, {0.9, "0_9"}};
    const int minsValues[] = {4, 8, 15};
    std::vector<Case> cases;
    for (int i = 0; i < 36; ++i) {
        const Shape& shape = shapes[i % shapes.size()];
        const bool scRun = i % 2 == 1;
        const int n = sizes[i % 3];
        const int q = scRun ? scQ[(i / 2) % 3] : spmcQ[(i / 2) % 4];
        const int mcs = sweeps[(i / 3) % 3];
        const auto& threshold = thresholds[(i / 4) % 3];
        const int mins = minsValues[(i / 5) % 3];
        const std::uint32_t seed = 1000 + i;
        P params = P().q(q).mcs(mcs).thr(threshold.value).mins(mins);
        params = scRun ? params.temps(0, 0.1, 10) : params.temps(0, 0.2, 20);
        char name[128];
        std::snprintf(name, sizeof name, "%s_%s_N%d_Q%d_Mcs%d_Threshold%s_Mins%d",
                      scRun ? "Sc" : "Spmc", shape.name, n, q, mcs, threshold.name, mins);
        const auto text = shape.text;
        cases.push_back(
            {name, scRun ? Method::Sc : Method::Spmc, [=] { return text(n, seed); }, params});
    }
    return cases;
}

using krvtest::Outcome;

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) result.push_back(line);
    if (!text.empty() && text.back() != '\n') result.back() += "<no LF>";
    return result;
}

// Around the first differing column, so that long label lines stay readable.
std::string excerpt(const std::string& line, std::size_t column) {
    const std::size_t from = column > 40 ? column - 40 : 0;
    std::string part = line.substr(from, 100);
    return (from > 0 ? "..." : "") + part + (from + 100 < line.size() ? "..." : "");
}

// The first line in which the texts differ, from both sides.
std::string firstDifference(const std::string& literal, const std::string& fast) {
    const std::vector<std::string> a = lines(literal);
    const std::vector<std::string> b = lines(fast);
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    const std::string none = "<end of file>";
    const std::string& la = i < a.size() ? a[i] : none;
    const std::string& lb = i < b.size() ? b[i] : none;
    std::size_t column = 0;
    while (column < la.size() && column < lb.size() && la[column] == lb[column]) ++column;
    std::ostringstream out;
    out << "first in line " << i + 1 << " (literal " << a.size() << " lines, fast " << b.size()
        << "), column " << column + 1 << ":\n  literal: " << excerpt(la, column)
        << "\n  fast:    " << excerpt(lb, column);
    return out.str();
}

bool extendedRequested() {
    const char* value = std::getenv("KRV_EXTENDED");
    return value != nullptr && std::string(value) == "1";
}

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class EngineDifferential : public ::testing::TestWithParam<Case> {};

TEST_P(EngineDifferential, BothEnginesWriteTheSameFile) {
    const Case& c = GetParam();
    const std::string prefix = "Extended/";
    const std::string suite =
        ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name();
    if (suite.compare(0, prefix.size(), prefix) == 0 && !extendedRequested())
        GTEST_SKIP() << "set KRV_EXTENDED=1 to run the extended corpus";

    krvtest::ScratchDir dir;
    const std::string matrixPath = dir.path("matrix.txt");
    if (c.matrix) krvtest::writeFile(matrixPath, c.matrix());
    const bool spmcRun = c.method == Method::Spmc;
    // One after the other: both draw from the C library's rand().
    const Outcome literal =
        krvtest::runEntry(spmcRun ? krv::literal::runSpmc : krv::literal::runSc, c.params,
                          matrixPath, dir.path("literal.txt"));
    const Outcome fast = krvtest::runEntry(spmcRun ? krv::runSpmc : krv::runSc, c.params,
                                           matrixPath, dir.path("fast.txt"));

    EXPECT_EQ(fast.report.failure.kind, literal.report.failure.kind);
    EXPECT_EQ(fast.report.failure.error, literal.report.failure.error);
    EXPECT_EQ(fast.report.lines, literal.report.lines);
    if (fast.file != literal.file)
        ADD_FAILURE() << "experiment files differ, " << firstDifference(literal.file, fast.file);
    if (fast.events != literal.events)
        ADD_FAILURE() << "observer calls differ, " << firstDifference(literal.events, fast.events);
    EXPECT_EQ(fast.nextDraw, literal.nextDraw) << "rand() is left in another state";
}

std::string caseName(const ::testing::TestParamInfo<Case>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Corpus, EngineDifferential, ::testing::ValuesIn(defaultCases()), caseName);
INSTANTIATE_TEST_SUITE_P(Extended, EngineDifferential, ::testing::ValuesIn(extendedCases()),
                         caseName);

}  // namespace
