/*
 * Gives each check its own profile inside a new temporary folder, and removes that folder with all
 * it holds when the object goes.
 */
#pragma once

#include "platform/profile/ProfileStore.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace quarry::test {

/// A profile file in a fresh temporary folder, removed with the object.
class TempProfile {
public:
    TempProfile() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "quarry-settings-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place, so pattern must be a writable buffer.
        dir_ = ::mkdtemp(pattern.data());
        store_.emplace(dir_ / "quarry" / "profile.ini");
    }
    // Removes the whole folder, taking the profile file and the folder above it too.
    ~TempProfile() { std::filesystem::remove_all(dir_); }
    TempProfile(const TempProfile&) = delete;
    TempProfile& operator=(const TempProfile&) = delete;

    ProfileStore& store() { return *store_; }
    const std::filesystem::path& dir() const { return dir_; }

private:
    std::filesystem::path dir_;
    std::optional<ProfileStore> store_;
};

} // namespace quarry::test
