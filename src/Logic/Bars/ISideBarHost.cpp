/*
 * Keeps the installed side-bar host in one file-level pointer, which is cleared when that same
 * host is destroyed.
 */
#include "Logic/Bars/ISideBarHost.h"

namespace Vrel::Glent::Logic::Bars {

namespace {
ISideBarHost *s_host = nullptr;
}

ISideBarHost::~ISideBarHost()
{
    if (s_host == this)
        s_host = nullptr;
}

ISideBarHost *ISideBarHost::get()
{
    return s_host;
}

void ISideBarHost::set(ISideBarHost *host)
{
    s_host = host;
}

} // namespace Vrel::Glent::Logic::Bars
