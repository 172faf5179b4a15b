#pragma once

#include "SavedHooks.h"

#include <gtest/gtest.h>

#include <optional>

// Before each test: delivers the events earlier tests posted and left undelivered (work queued
// to run after a MIDI event, deferred deletes), with any message they show dropped, and forgets
// the notices they counted. Without it such work runs inside the next test, whose captures
// then see another test's messages.
// After each test: the window targets and hook tables as they were before it (SavedHooks).
class EarlierTestsSettled : public ::testing::EmptyTestEventListener
{
public:
    void OnTestStart(const ::testing::TestInfo &) override;
    void OnTestEnd(const ::testing::TestInfo &) override;

private:
    std::optional<SavedHooks> m_hooks;
};
