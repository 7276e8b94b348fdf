/*
 * Reads the profile's start entries on a background thread started by the constructor and hands
 * the finished store over in take(); if no thread can be started, take() does the same read on the
 * calling thread.
 */
#include "settings/EarlyProfileRead.h"

#include "settings/SettingsPersistence.h"

#include <pthread.h>
#include <system_error>
#include <utility>

namespace quarry {

namespace {

ProfileStore readStartEntries(const std::filesystem::path& file) {
    ProfileStore profile(file);
    PrefetchStartEntries(profile);
    return profile;
}

} // namespace

EarlyProfileRead::EarlyProfileRead(std::filesystem::path file) : file_(std::move(file)) {
    try {
        pending_ = std::async(std::launch::async, [file = file_] {
            ::pthread_setname_np(::pthread_self(), "quarry-profile");
            return readStartEntries(file);
        });
    } catch (const std::system_error&) {
        // No thread to be had: take() reads on the caller's.
    }
}

EarlyProfileRead::~EarlyProfileRead() {
    if (pending_.valid()) {
        // Blocks until the worker is done, so a store that was never taken is not still being read
        // once this object is gone.
        pending_.wait();
    }
}

ProfileStore EarlyProfileRead::take() {
    // get() leaves the future invalid, so a second take() falls through to a fresh read.
    if (pending_.valid()) {
        return pending_.get();
    }
    return readStartEntries(file_);
}

} // namespace quarry
