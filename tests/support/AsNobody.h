#pragma once

#include <functional>

namespace quarry::testing {

/// Runs body in a child process that has dropped root for the user and group
/// nobody (65534), so permission checks apply even when the tests run as root;
/// a child that is not root runs body as it is. Returns body's result (0..255),
/// 254 when the child could not drop root, or -1 when the child could not be
/// made or did not end normally.
int runAsNobody(const std::function<int()>& body);

} // namespace quarry::testing
