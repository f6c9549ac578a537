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

// A flag changed for a while.
class ScopedFlag {
public:
    ScopedFlag(bool& flag, bool value) : flag_(flag), saved_(flag) { flag = value; }
    ~ScopedFlag() { flag_ = saved_; }
    ScopedFlag(const ScopedFlag&) = delete;
    ScopedFlag& operator=(const ScopedFlag&) = delete;

private:
    bool& flag_;
    bool saved_;
};

}  // namespace tovik
