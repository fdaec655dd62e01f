#pragma once
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <stb_image.h>

#include "engine/render/RenderSurface.h"
#include "engine/render/Screenshot.h"

namespace wc::test {

// Compares a rendered frame (of the surface's size) with the golden picture at `relPath` (from the source
// tree). Small differences between drivers are fine; a moved or missing object is not: it
// fails when more than one pixel in `perBadPixel` differs by over 24 in a channel.
// WILDCALL_UPDATE_GOLDEN=1 writes the picture anew; a failure saves this run's picture as
// `actualName` in the temporary folder.
inline void expectMatchesGolden(RenderSurface& surface, const std::vector<uint8_t>& px, const std::string& relPath,
                                int perBadPixel, const std::string& actualName) {
    std::string golden = std::string(WILDCALL_SOURCE_DIR) + "/" + relPath;
    if (std::getenv("WILDCALL_UPDATE_GOLDEN")) {
        ASSERT_TRUE(Screenshot::save(surface, golden));
    }
    int w = 0, h = 0, n = 0;
    stbi_uc* ref = stbi_load(golden.c_str(), &w, &h, &n, 4);
    ASSERT_TRUE(ref) << "missing " << golden << " (run with WILDCALL_UPDATE_GOLDEN=1 to write it)";
    const bool sameSize = w == surface.width() && h == surface.height();
    if (!sameSize) stbi_image_free(ref);
    ASSERT_TRUE(sameSize) << golden << " is " << w << "x" << h << ", the frame " << surface.width() << "x"
                          << surface.height();
    int bad = 0;
    for (size_t i = 0; i < px.size(); i += 4) {
        int d = 0;
        for (int k = 0; k < 4; ++k) d = std::max(d, std::abs(int(px[i + k]) - int(ref[i + k])));
        bad += d > 24;
    }
    stbi_image_free(ref);
    if (bad > int(px.size() / 4 / size_t(perBadPixel))) {
        auto actual = std::filesystem::temp_directory_path() / actualName;
        Screenshot::save(surface, actual.string());
        FAIL() << bad << " pixels differ; this run's picture is " << actual;
    }
}

}  // namespace wc::test
