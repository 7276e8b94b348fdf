#pragma once

#include "platform/profile/ProfileStore.h"

#include <filesystem>
#include <future>

namespace quarry {

/// The profile's start entries, read on a thread of their own that begins before the
/// toolkit starts: a large profile is then read while the window system is set up,
/// not after it.
class EarlyProfileRead {
public:
    /// Starts reading the entries LoadSettings() needs from the profile at `file`
    /// (see ProfileStore). Where no thread can be started they are read by take().
    explicit EarlyProfileRead(std::filesystem::path file);
    /// Waits for a read that is still under way.
    ~EarlyProfileRead();
    EarlyProfileRead(const EarlyProfileRead&) = delete;
    EarlyProfileRead& operator=(const EarlyProfileRead&) = delete;

    /// Returns the store over the profile with the start entries learnt, waiting for
    /// the read to end. Once only: a second call returns a store that reads afresh.
    ProfileStore take();

private:
    std::filesystem::path file_;
    std::future<ProfileStore> pending_;
};

} // namespace quarry
