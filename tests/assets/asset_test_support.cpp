#include "asset_test_support.h"

#include <algorithm>

#include "stored_pictures.h"

namespace bomo::asset_tests {

tools::IndexedPicture source(const std::string& name) {
    const std::string dir = BOMO_ASSET_SOURCE_DIR;
    return tools::read_picture_source(name == "icon" ? dir + "/icon.txt"
                                                     : dir + "/pictures/" + name + ".txt");
}

PalettePicture stored(Slot slot) {
    return decode_gif(stored_gif(slot));
}

std::string to_string(const Box& b) {
    return "columns " + std::to_string(b.left) + ".." + std::to_string(b.right) + ", rows " +
           std::to_string(b.top) + ".." + std::to_string(b.bottom);
}

Box bounds(const std::vector<Point>& points) {
    Box b{1 << 20, 1 << 20, -1, -1};
    for (const Point& p : points) {
        b.left = std::min(b.left, p.x);
        b.top = std::min(b.top, p.y);
        b.right = std::max(b.right, p.x);
        b.bottom = std::max(b.bottom, p.y);
    }
    return b;
}

std::vector<Point> component(int width, int height, Point start,
                             const std::function<bool(int, int)>& inside, bool eight) {
    std::vector<Point> found;
    if (!inside(start.x, start.y))
        return found;
    std::vector<char> seen(static_cast<std::size_t>(width * height), 0);
    std::vector<Point> todo{start};
    seen[static_cast<std::size_t>(start.y * width + start.x)] = 1;
    while (!todo.empty()) {
        const Point p = todo.back();
        todo.pop_back();
        found.push_back(p);
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if ((dx == 0 && dy == 0) || (!eight && dx != 0 && dy != 0))
                    continue;
                const int x = p.x + dx;
                const int y = p.y + dy;
                if (x < 0 || y < 0 || x >= width || y >= height)
                    continue;
                auto& s = seen[static_cast<std::size_t>(y * width + x)];
                if (s == 0 && inside(x, y)) {
                    s = 1;
                    todo.push_back({x, y});
                }
            }
        }
    }
    return found;
}

std::vector<Point> where(int width, int height, const std::function<bool(int, int)>& pick) {
    std::vector<Point> found;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (pick(x, y))
                found.push_back({x, y});
    return found;
}

}  // namespace bomo::asset_tests
