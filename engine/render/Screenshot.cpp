/*
 * Holds one capture request in static state, a path and a sorted list of distinct frame numbers,
 * and turns matching frames into PNG files. A new request replaces the last one whole. After each
 * draw, afterRender looks the frame up by binary search, names its file and passes it to save,
 * which encodes in memory before anything reaches the disk. Captured frames stay listed, so
 * hasPending holds until clear.
 */
#include "engine/render/Screenshot.h"

#include <algorithm>
#include <filesystem>

#include <stb_image_write.h>

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSurface.h"

namespace wc {

void Screenshot::request(const std::string& file, std::vector<int> frames) {
    file_ = file;
    frames_ = std::move(frames);
    std::sort(frames_.begin(), frames_.end());
    frames_.erase(std::unique(frames_.begin(), frames_.end()), frames_.end());
}

void Screenshot::clear() {
    file_.clear();
    frames_.clear();
}

bool Screenshot::wantsFrame(int frame) {
    return !file_.empty() && std::binary_search(frames_.begin(), frames_.end(), frame);
}

bool Screenshot::hasPending() { return !file_.empty() && !frames_.empty(); }

std::string Screenshot::fileForFrame(int frame) {
    // Duplicates are gone by now, so {5, 5} still writes `file` itself, while {3, 7} with
    // out/a.png gives out/a-3.png and out/a-7.png.
    if (frames_.size() <= 1) return file_;
    std::filesystem::path p(file_);
    std::string name = p.stem().string() + "-" + std::to_string(frame) + p.extension().string();
    return (p.parent_path() / name).string();
}

void Screenshot::afterRender(const RenderSurface& surface, int frame) {
    if (wantsFrame(frame)) save(surface, fileForFrame(frame));
}

bool Screenshot::save(const RenderSurface& surface, const std::string& file) {
    std::vector<uint8_t> px;
    surface.readPixels(px);
    std::string png;
    auto sink = [](void* ctx, void* data, int size) { static_cast<std::string*>(ctx)->append((const char*)data, size); };
    if (!stbi_write_png_to_func(sink, &png, surface.width(), surface.height(), 4, px.data(), surface.width() * 4) ||
        !AtomicFile::write(file, png)) {
        Log::error("screenshot: cannot write " + file);
        return false;
    }
    ++written_;
    Log::info("screenshot: wrote " + file);
    return true;
}

}  // namespace wc
