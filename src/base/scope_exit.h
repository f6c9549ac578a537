// Putting things back on every way out of a scope, exceptions included.
#pragma once

#include <utility>

#include "base/config_block.h"

namespace tovik {

template <typename F>
class OnScopeEnd {
public:
    explicit OnScopeEnd(F f) : f_(std::move(f)) {}
    ~OnScopeEnd() { f_(); }
    OnScopeEnd(const OnScopeEnd&) = delete;
    OnScopeEnd& operator=(const OnScopeEnd&) = delete;

private:
    F f_;
};

// A setting changed for a while: it gets its value back when the scope ends.
class ScopedSetting {
public:
    ScopedSetting(ConfigBlock& cfg, Field field, std::uint8_t value)
        : cfg_(cfg), field_(field), saved_(cfg.byte(field)) {
        cfg.setByte(field, value);
    }
    ~ScopedSetting() { cfg_.setByte(field_, saved_); }
    ScopedSetting(const ScopedSetting&) = delete;
    ScopedSetting& operator=(const ScopedSetting&) = delete;

private:
    ConfigBlock& cfg_;
    Field field_;
    std::uint8_t saved_;
};

// A value kept for a while: it gets back, when the scope ends, the value it
// had when the saver was made (changed meanwhile or not), on every way out.
template <typename T>
class ScopedValue {
public:
    explicit ScopedValue(T& value) : value_(value), saved_(value) {}
    ScopedValue(T& value, T changed) : ScopedValue(value) { value = std::move(changed); }
    ~ScopedValue() { value_ = std::move(saved_); }
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;

    const T& saved() const { return saved_; }

private:
    T& value_;
    T saved_;
};

}  // namespace tovik
