#pragma once
// Runs a QtTest class (private slots, data-driven with _data() functions) as one
// GoogleTest case; QtTest prints each failing check with its row name.
#include <QTest>
#include <gtest/gtest.h>

#define BRIVANT_QTEST_SUITE(suite) \
  TEST(ui, suite) {                \
    suite tests;                   \
    EXPECT_EQ(QTest::qExec(&tests), 0); \
  }
