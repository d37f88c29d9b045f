// The groups of controller cases: one function per group, each defined in a
// file of its own under midi/ and listed in kControllerGroups
// (ControllerDispatch.cpp). None is written yet.
#pragma once

#include <span>

#include "midi/ControllerDispatch.h"
