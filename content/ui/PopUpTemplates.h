#pragma once
#include "engine/core/Template.h"

namespace content {

// The pop-up templates the controller spawns: the big text, the small "+n" text and
// the three central styles.
engine::Template bigTextTemplate();
engine::Template smallTextTemplate();
engine::Template centralTextTemplate(int style);

}  // namespace content
