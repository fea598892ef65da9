/*
 * Holds the installed window link; a do-nothing link stands in whenever none is installed.
 */
#include "core/window_link.h"

namespace ondivex {

namespace {
WindowLink gSilent;
WindowLink* gLink = &gSilent;
}  // namespace

WindowLink& Aviso() { return *gLink; }

void SetWindowLink(WindowLink* link) { gLink = link != nullptr ? link : &gSilent; }

}  // namespace ondivex
