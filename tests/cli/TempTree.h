#pragma once

#include <string>
#include <string_view>

namespace quarry::cli::test {

/// A temporary directory for one test, removed with everything in it.
class TempTree {
public:
    TempTree();
    ~TempTree();
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;

    const std::string& root() const { return root_; }
    /// root() + "/" + relative
    std::string path(std::string_view relative) const;
    /// Writes a file, making the directories above it.
    void writeFile(std::string_view relative, std::string_view content) const;

private:
    std::string root_;
};

} // namespace quarry::cli::test
