// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 1998-2026 Vornkel Studios

#pragma once

#include "posix/SignalWatch.h"

namespace window {

// The window's signal thread: an ending signal ends the program here, by the signal's default
// action, whatever SDL and the X server are doing (a stopped server holds every SDL event), until
// the watch is stopped. SDL cannot wait on a descriptor, so the watch has a thread of its own.
void watchSignals(posix::SignalWatch& signals);

}  // namespace window
