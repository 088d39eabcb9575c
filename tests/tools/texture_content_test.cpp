// What the generated pictures hold, checked against how the viewer uses each one: the bands
// repeat their textures, clamped sprites must end black at their border, the star sphere
// doubles its detail texture, the flare quads walk through their sheet cell by cell.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "texture_pixels.h"

namespace {

// The mean difference between two columns (or rows) of pixels.
float ColumnStep(const TexturePixels& image, int a, int b) {
    float sum = 0.0f;
    for (int y = 0; y < image.Height(); ++y) sum += std::fabs(image.Grey(a, y) - image.Grey(b, y));
    return sum / image.Height();
}
float RowStep(const TexturePixels& image, int a, int b) {
    float sum = 0.0f;
    for (int x = 0; x < image.Width(); ++x) sum += std::fabs(image.Grey(x, a) - image.Grey(x, b));
    return sum / image.Width();
}

// A texture that repeats shows no seam: stepping across its edge changes the pixels no more
// than stepping between two neighbours inside.
TEST(TextureContent, RepeatingTexturesHaveNoSeam) {
    struct Case {
        const char* file;
        bool alsoVertical;
    };
    for (const Case& c :
         {Case{"milkyway/milkyway_panorama.jpg", false}, Case{"milkyway/milkyway_detail.jpg", true},
          Case{"milkyway/milkyway_stars.png", true}, Case{"star/stardetail.jpg", true}}) {
        SCOPED_TRACE(c.file);
        const TexturePixels image(c.file);
        const int w = image.Width(), h = image.Height();
        EXPECT_LE(ColumnStep(image, w - 1, 0), 1.5f * ColumnStep(image, w / 2 - 1, w / 2) + 1.0f);
        if (c.alsoVertical) {
            EXPECT_LE(RowStep(image, h - 1, 0), 1.5f * RowStep(image, h / 2 - 1, h / 2) + 1.0f);
        }
    }
}

// Sprites and clamped textures stretch their border pixels outwards: those must be dark.
TEST(TextureContent, ClampedTexturesEndDarkAtTheirBorder) {
    for (const char* file : {"loader/loader_spiral.png", "milkyway/milkyway_star.png",
                             "star/staratmo.png", "star/starglow1.png", "star/starglow2.png"}) {
        SCOPED_TRACE(file);
        const TexturePixels image(file);
        const int last = image.HasAlpha() ? 3 : 2;  // the alpha, or blue for a colour texture
        int brightest = 0;
        for (int i = 0; i < image.Width(); ++i) {
            for (const int y : {0, image.Height() - 1}) {
                brightest = std::max({brightest, int(image.Grey(i, y)), int(image.At(i, y, last))});
            }
            for (const int x : {0, image.Width() - 1}) {
                brightest = std::max({brightest, int(image.Grey(x, i)), int(image.At(x, i, last))});
            }
        }
        EXPECT_LE(brightest, 1);
    }
    // The panorama is clamped in v: its top and bottom rows fade to black.
    const TexturePixels panorama("milkyway/milkyway_panorama.jpg");
    for (const int y : {0, panorama.Height() - 1}) {
        float brightest = 0.0f;
        for (int x = 0; x < panorama.Width(); ++x)
            brightest = std::max(brightest, panorama.Grey(x, y));
        EXPECT_LE(brightest, 4.0f) << "row " << y;
    }
}

TEST(TextureContent, PanoramaIsABandWithABrightCore) {
    const TexturePixels image("milkyway/milkyway_panorama.jpg");
    auto meanOf = [&](int x0, int x1, int y0, int y1) {
        double sum = 0.0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) sum += image.Grey(x, y);
        }
        return sum / ((x1 - x0) * (y1 - y0));
    };
    const int w = image.Width(), h = image.Height();
    const double plane = meanOf(0, w, h / 2 - 16, h / 2 + 16);
    const double high = meanOf(0, w, h / 8, h / 8 + 32);
    EXPECT_GT(plane, 4.0 * high);
    const double core = meanOf(w / 2 - 64, w / 2 + 64, h / 2 - 64, h / 2 + 64);
    const double anticentre = meanOf(0, 64, h / 2 - 64, h / 2 + 64);
    EXPECT_GT(core, 2.0 * anticentre);
}

// Texture blend 5 doubles the product, so 128 leaves the star's colour as it is.
TEST(TextureContent, StarDetailIsGreyAroundTheNeutralLevel) {
    const TexturePixels image("star/stardetail.jpg");
    double sum = 0.0, squares = 0.0;
    int colourful = 0;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            const float g = image.Grey(x, y);
            sum += g;
            squares += g * g;
            if (std::abs(image.At(x, y, 0) - image.At(x, y, 2)) > 3) ++colourful;
        }
    }
    const double n = double(image.Width()) * image.Height();
    const double mean = sum / n;
    EXPECT_NEAR(mean, 128.0, 3.0);
    EXPECT_GT(std::sqrt(squares / n - mean * mean), 12.0) << "no visible granulation";
    EXPECT_EQ(colourful, 0);
}

// Radial glows: white at the centre, falling off outwards; the second one reaches farther.
TEST(TextureContent, GlowsFallFromAWhiteCentre) {
    auto reach = [](const TexturePixels& image) {
        const int cy = image.Height() / 2;
        EXPECT_GE(image.Grey(image.Width() / 2, cy), 240.0f);
        int x = image.Width() / 2;
        while (x + 1 < image.Width() && image.Grey(x + 1, cy) <= image.Grey(x, cy) + 1.0f &&
               image.Grey(x, cy) > 0.08f * 255.0f) {
            ++x;
        }
        EXPECT_LE(image.Grey(x, cy), 0.08f * 255.0f) << "the glow does not fall off steadily";
        return x - image.Width() / 2;
    };
    EXPECT_GT(reach(TexturePixels("star/starglow2.png")),
              reach(TexturePixels("star/starglow1.png")));
}

// The sprite is scaled so that 0.94 of its half-size lies on the star's outline.
TEST(TextureContent, AtmosphereIsAThinRimAtTheLimb) {
    const TexturePixels image("star/staratmo.png");
    const int half = image.Width() / 2, cy = image.Height() / 2;
    int peak = half;
    for (int x = half; x < image.Width(); ++x) {
        if (image.At(x, cy, 3) > image.At(peak, cy, 3)) peak = x;
    }
    EXPECT_NEAR((peak + 0.5 - half) / half, 0.94, 0.02);
    EXPECT_GE(image.At(peak, cy, 3), 250);
    EXPECT_LE(image.At(half, cy, 3), 40) << "the disc itself must stay clear";
    const int inner = half + static_cast<int>(0.80 * half),
              outer = half + static_cast<int>(0.99 * half);
    EXPECT_LT(image.At(inner, cy, 3), image.At(peak, cy, 3) / 2);
    EXPECT_LT(image.At(outer, cy, 3), image.At(peak, cy, 3) / 8);
}

// The light of one 64-pixel cell of a 16 x 8 sheet, split at the cell's middle row.
struct CellLight {
    double upper = 0.0;
    double lower = 0.0;
    int brightest = 0;
    int litRadius = 0;  // the farthest lit pixel from the centre, in pixels
};

CellLight MeasureCell(const TexturePixels& sheet, int frame) {
    const int cell = sheet.Width() / 16;
    const int x0 = frame % 16 * cell, y0 = frame / 16 * cell;
    CellLight light;
    for (int y = 0; y < cell; ++y) {
        for (int x = 0; x < cell; ++x) {
            const float g = sheet.Grey(x0 + x, y0 + y);
            (y < cell / 2 ? light.upper : light.lower) += g;
            light.brightest = std::max(light.brightest, int(g));
            if (g > 40.0f) {
                const int r = int(std::hypot(x + 0.5 - cell / 2, y + 0.5 - cell / 2));
                light.litRadius = std::max(light.litRadius, r);
            }
        }
    }
    return light;
}

TEST(TextureContent, FlareSheetsPlayALifeAndEndBlack) {
    for (const char* file : {"star/starbubble.jpg", "star/starflare.jpg"}) {
        SCOPED_TRACE(file);
        const TexturePixels sheet(file);
        ASSERT_EQ(sheet.Width(), 2 * sheet.Height());
        EXPECT_LE(MeasureCell(sheet, 127).brightest, 6) << "the last cell must be black";
        EXPECT_GT(MeasureCell(sheet, 20).brightest, 150) << "a flare in its prime is bright";
        // The cells' borders stay dark, so neighbouring frames do not bleed into each other.
        const int cell = sheet.Width() / 16;
        float border = 0.0f;
        for (int i = 0; i < sheet.Width(); ++i) {
            for (int y = 0; y < sheet.Height(); y += cell)
                border = std::max(border, sheet.Grey(i, y));
        }
        EXPECT_LE(border, 8.0f);
    }
    // The bubble swells; the plume rises from the centre towards the top edge, away from the star.
    const TexturePixels bubble("star/starbubble.jpg");
    EXPECT_GT(MeasureCell(bubble, 60).litRadius, MeasureCell(bubble, 4).litRadius + 4);
    const TexturePixels flare("star/starflare.jpg");
    double upper = 0.0, lower = 0.0;
    for (int frame = 0; frame < 127; ++frame) {
        const CellLight light = MeasureCell(flare, frame);
        upper += light.upper;
        lower += light.lower;
    }
    EXPECT_GT(upper, 5.0 * lower);
}

TEST(TextureContent, NotexIsMagentaAndBlackChecks) {
    const TexturePixels image("notex.png");
    int magenta = 0, black = 0;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            const int r = image.At(x, y, 0), g = image.At(x, y, 1), b = image.At(x, y, 2);
            if (r == 255 && g == 0 && b == 255) ++magenta;
            if (r == 0 && g == 0 && b == 0) ++black;
        }
    }
    EXPECT_EQ(magenta + black, image.Width() * image.Height());
    EXPECT_EQ(magenta, black);
}

// The loader's word sits in the middle of its sprite; the spinner's dots stay inside the
// circle that its turning texture sweeps.
TEST(TextureContent, LoaderTexturesKeepToTheMiddle) {
    const TexturePixels text("loader/loader_text.png");
    int inkMiddle = 0, inkOutside = 0;
    for (int y = 0; y < text.Height(); ++y) {
        for (int x = 0; x < text.Width(); ++x) {
            const bool middle = y > text.Height() / 4 && y < 3 * text.Height() / 4 && x > 16 &&
                                x < text.Width() - 16;
            if (text.Grey(x, y) > 200.0f) ++(middle ? inkMiddle : inkOutside);
        }
    }
    EXPECT_GT(inkMiddle, 2000);
    EXPECT_EQ(inkOutside, 0);
    const TexturePixels spiral("loader/loader_spiral.png");
    const float half = spiral.Width() / 2.0f;
    for (int y = 0; y < spiral.Height(); ++y) {
        for (int x = 0; x < spiral.Width(); ++x) {
            if (std::hypot(x + 0.5f - half, y + 0.5f - half) > 0.95f * half) {
                ASSERT_LE(spiral.At(x, y, 3), 1) << x << "," << y;
            }
        }
    }
}

}  // namespace
