#pragma once

#include <algorithm>
#include <chrono>
#include <compare>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace quarry::test {

/// What one start of record-argv.sh saw.
struct RecordedStart {
    std::string folder;             ///< its working directory
    std::vector<std::string> words; ///< argv[1] on
    friend auto operator<=>(const RecordedStart&, const RecordedStart&) = default;
};

/// A fresh folder named in $QUARRY_ARGV_DIR, where record-argv.sh leaves one file per
/// start. Started programs run detached, so a test waits for their files.
class RecordedStarts {
public:
    RecordedStarts() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "quarry-starts-XXXXXX").string();
        dir_ = ::mkdtemp(pattern.data());
        ::setenv("QUARRY_ARGV_DIR", dir_.c_str(), 1);
    }
    ~RecordedStarts() { std::filesystem::remove_all(dir_); }
    RecordedStarts(const RecordedStarts&) = delete;
    RecordedStarts& operator=(const RecordedStarts&) = delete;

    /// The starts recorded once `count` have arrived (or after `patience`), sorted;
    /// then waits `settle` more and reads them again, so extra starts show too.
    std::vector<RecordedStart>
    waitFor(std::size_t count, std::chrono::milliseconds settle = std::chrono::milliseconds(200),
            std::chrono::seconds patience = std::chrono::seconds(20)) const {
        const auto end = std::chrono::steady_clock::now() + patience;
        while (finished() < count && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        std::this_thread::sleep_for(settle);
        return read();
    }

    /// The starts recorded so far, sorted.
    std::vector<RecordedStart> read() const {
        std::vector<RecordedStart> starts;
        for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
            if (!isRecord(entry)) {
                continue;
            }
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string bytes{std::istreambuf_iterator<char>(in), {}};
            RecordedStart start;
            std::size_t from = 0;
            for (std::size_t nul = bytes.find('\0'); nul != std::string::npos;
                 from = nul + 1, nul = bytes.find('\0', from)) {
                std::string word = bytes.substr(from, nul - from);
                if (from == 0) {
                    start.folder = std::move(word);
                } else {
                    start.words.push_back(std::move(word));
                }
            }
            starts.push_back(std::move(start));
        }
        std::sort(starts.begin(), starts.end());
        return starts;
    }

    /// Forgets the starts recorded so far.
    void clear() const {
        for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
            if (isRecord(entry)) {
                std::filesystem::remove(entry.path());
            }
        }
    }

    const std::filesystem::path& dir() const { return dir_; }

private:
    static bool isRecord(const std::filesystem::directory_entry& entry) {
        const std::string name = entry.path().filename().string();
        return name.starts_with("start-") && entry.path().extension() != ".part";
    }
    std::size_t finished() const {
        std::size_t count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
            count += isRecord(entry) ? 1 : 0;
        }
        return count;
    }

    std::filesystem::path dir_;
};

} // namespace quarry::test
