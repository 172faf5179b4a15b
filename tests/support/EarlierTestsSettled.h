#pragma once

#include <gtest/gtest.h>

// Before each test: delivers the events earlier tests posted and left undelivered (work queued
// to run after a MIDI event, deferred deletes), with any message they show dropped, and forgets
// the notices they counted. Without it such work runs inside the next test, whose captures
// then see another test's messages.
class EarlierTestsSettled : public ::testing::EmptyTestEventListener
{
public:
    void OnTestStart(const ::testing::TestInfo &) override;
};
