#pragma once
// Checks on what the window system settles to: each lets it run until the condition holds (five
// seconds at most) and reports through GoogleTest. Qt's own QTRY_ macros report to QTest's log,
// which a GoogleTest run never reads, so a QTRY_COMPARE that fails there passes.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <functional>
#include <string>

namespace vellora::test {

// Lets the window system run until `holds()` is true.
inline ::testing::AssertionResult settles(const std::function<bool()>& holds) {
  if (QTest::qWaitFor(holds)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "still not so after five seconds";
}

// A widget as a failure names it: its class and its accessible name.
inline std::string widget_label(const QWidget* widget) {
  if (widget == nullptr) return "nothing";
  return std::string(widget->metaObject()->className()) + " \"" + widget->accessibleName().toStdString() +
         "\"";
}

// Lets the window system run until the keyboard is on `want`.
inline ::testing::AssertionResult keyboard_settles_on(const QWidget* want) {
  if (QTest::qWaitFor([want] { return QApplication::focusWidget() == want; }))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the keyboard is on " << widget_label(QApplication::focusWidget())
                                       << ", not on " << widget_label(want);
}

// Lets the window system run until `want` is the active window.
inline ::testing::AssertionResult active_window_settles_on(const QWidget* want) {
  if (QTest::qWaitFor([want] { return QApplication::activeWindow() == want; }))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "the active window is " << widget_label(QApplication::activeWindow()) << ", not "
         << widget_label(want);
}

}  // namespace vellora::test
