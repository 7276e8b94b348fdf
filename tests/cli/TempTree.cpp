/*
 * Makes a fresh directory under /tmp for one test, builds paths and writes files beneath it, and
 * removes the whole tree when the object is destroyed.
 */
#include "TempTree.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <stdlib.h>

namespace quarry::cli::test {

TempTree::TempTree() {
    // mkdtemp rewrites the trailing XXXXXX in place, so after the call the pattern holds the
    // created directory's name.
    std::string pattern = "/tmp/quarry-cli-test-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    root_ = pattern;
}

TempTree::~TempTree() {
    // The error_code overload reports failure instead of throwing, so the destructor never throws.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

std::string TempTree::path(std::string_view relative) const {
    return root_ + "/" + std::string(relative);
}

void TempTree::writeFile(std::string_view relative, std::string_view content) const {
    const std::filesystem::path file = path(relative);
    // Parents are made first, so nested names such as "a/b/c.txt" can be written directly.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

} // namespace quarry::cli::test
