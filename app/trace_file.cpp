#include "trace_file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>

namespace bomo {

std::unique_ptr<std::ofstream> open_trace_file() {
    const char* path = std::getenv("BOMO_TRACE");
    if (path == nullptr || *path == '\0') {
        return nullptr;
    }
    auto file = std::make_unique<std::ofstream>(path, std::ios::out | std::ios::trunc);
    if (!*file) {
        std::cerr << "bomo: cannot write the trace to \"" << path << "\" (" << std::strerror(errno)
                  << "); playing without a trace\n";
        return nullptr;
    }
    return file;
}

}  // namespace bomo
