#pragma once

#include <cassert>
#include <utility>

namespace quarry {

/// A value, or the errno value (never 0) that kept it from being made.
template <class T> class [[nodiscard]] ErrnoOr {
public:
    ErrnoOr(T value) : value_(std::move(value)) {} // NOLINT(google-explicit-constructor)

    /// The failure `error`, which must not be 0.
    static ErrnoOr failure(int error) {
        assert(error != 0);
        ErrnoOr result{T{}};
        result.error_ = error;
        return result;
    }

    bool ok() const noexcept { return error_ == 0; }
    /// 0 for a value, else the errno value.
    int error() const noexcept { return error_; }
    /// The value; T's empty value after a failure.
    const T& value() const& noexcept { return value_; }
    T&& value() && noexcept { return std::move(value_); }

private:
    T value_;
    int error_ = 0;
};

} // namespace quarry
