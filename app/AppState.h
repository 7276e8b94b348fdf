#pragma once

#include "engine/SearchCriteria.h"
#include "platform/profile/ProfileStore.h"
#include "settings/AppSettings.h"

#include <utility>

namespace quarry {

/// The state the whole program shares, one instance for the life of the process:
/// the user profile, the preferences and the search request. Each page is handed
/// the parts it shows.
struct AppState {
    explicit AppState(ProfileStore userProfile) : profile(std::move(userProfile)) {}

    ProfileStore profile;
    AppSettings settings;
    SearchCriteria request;
};

} // namespace quarry
