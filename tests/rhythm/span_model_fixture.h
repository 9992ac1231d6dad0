#pragma once
// The span fixture (rhythm/span_fixture_on.h) in the edit model alone, without the application and
// its windows (editing/editing_model_fixture.h).

#include "editing/editing_model_fixture.h"
#include "rhythm/span_fixture_on.h"

namespace vellora::test {

using SpanModelTest = SpanTestOn<EditingInModel>;

}  // namespace vellora::test
