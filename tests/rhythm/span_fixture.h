#pragma once
// The span fixture (rhythm/span_fixture_on.h) in the application, for a test that reads what the
// windows were asked or showed.

#include "editing/editing_fixture.h"
#include "rhythm/span_fixture_on.h"

namespace vellora::test {

using SpanTest = SpanTestOn<EditingInApplication>;

}  // namespace vellora::test
