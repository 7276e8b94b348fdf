#pragma once

#include "engine/SearchObserver.h"

#include <functional>
#include <string>
#include <vector>

namespace quarry::testing {

/// Keeps everything a search reports, in order. Not thread-safe: read it after
/// the run has ended (a joined thread makes its writes visible).
class RecordingObserver : public SearchObserver {
public:
    void priorityFailed(int error) override {
        events.push_back("priority failed " + std::to_string(error));
    }
    void progress(const std::string& text) override { events.push_back("progress " + text); }
    void textError(std::string_view fullPath, int error) override {
        events.push_back("error " + std::string(fullPath) + " " + std::to_string(error));
    }
    void factsFailed(std::string_view fullPath, int error) override {
        events.push_back("failed " + std::string(fullPath) + " " + std::to_string(error));
    }
    void record(ResultRecord record) override {
        events.push_back("record " + std::string(record.fullPath()));
        records.push_back(std::move(record));
        if (onRecord)
            onRecord(records.back());
    }
    void startPathDone(std::int32_t filesFound, const std::string& title) override {
        events.push_back("done " + std::to_string(filesFound) + " " + title);
    }
    void runEnded(SearchOutcome outcome, std::int32_t filesFound) override {
        events.push_back("ended " + std::to_string(static_cast<int>(outcome)) + " " +
                         std::to_string(filesFound));
    }

    /// Full paths of the records, in order.
    std::vector<std::string> paths() const {
        std::vector<std::string> result;
        for (const auto& r : records)
            result.emplace_back(r.fullPath());
        return result;
    }

    std::vector<std::string> events;
    std::vector<ResultRecord> records;
    std::function<void(const ResultRecord&)> onRecord; ///< runs on the search thread
};

/// Counts records without keeping them, for huge trees.
class CountingObserver : public SearchObserver {
public:
    void progress(const std::string& /*text*/) override {}
    void record(ResultRecord /*record*/) override { ++records; }
    void startPathDone(std::int32_t /*filesFound*/, const std::string& /*title*/) override {}
    void runEnded(SearchOutcome /*outcome*/, std::int32_t /*filesFound*/) override {}
    long records = 0;
};

} // namespace quarry::testing
