#pragma once

// A tour's surroundings with a virtual clock: the real shortcut facility over a fake
// key grabber, a permission switch, a login item and a record of opened searches.

#include "FakePlatform.h"
#include "GlobalHotkeyManager.h"
#include "LaunchAtLogin.h"
#include "OnboardingModel.h"
#include "RecordingSettingsStore.h"
#include "TypingPermission.h"

#include <QStringList>

struct OnboardingTestRig : private TypingPermission, private LoginItem {
    OnboardingTestRig() : shortcuts(grabber, store), hotkey(shortcuts, log) { hotkey.start(); }

    OnboardingModel::Services services()
    {
        return {
            scheduler,
            *this,
            hotkey,
            *this,
            [this](const std::optional<QString>& typing) { searches << typing.value_or("(empty)"); },
        };
    }

    LoginItem& login() { return *this; }

    // The permission: a switch; asking and showing where are recorded.
    bool isTrusted() const override { return trusted; }
    bool promptForAccess() override
    {
        calls << "prompt";
        return trusted;
    }
    void showWhereToGrant() override { calls << "settings"; }
    // The login item, which may refuse a change.
    bool isEnabled() const override { return loginItem; }
    bool setEnabled(bool enabled) override
    {
        calls << QStringLiteral("login=%1").arg(enabled);
        if (loginItemFails)
            return false;
        loginItem = enabled;
        return true;
    }

    void advance(int ms) { scheduler.advance(std::chrono::milliseconds(ms)); }

    FakeScheduler scheduler;
    FakeKeyGrabber grabber;
    RecordingSettingsStore store;
    RecordingLogSink log;
    GlobalShortcuts shortcuts;
    GlobalHotkeyManager hotkey;
    bool trusted = true;
    bool loginItem = false;
    bool loginItemFails = false;
    QStringList calls;
    QStringList searches;
};
