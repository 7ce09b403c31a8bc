// Addresses that come from downloaded configuration (the server address of the maintenance
// document, store and legal pages, the maintenance page) are used only over https; the local and
// loopback backends may also name the loopback address over http.
#pragma once

#include <string>

namespace safelink
{
// "https://<host>..." with a host; with allowLoopback also "http://127.0.0.1[:port][/...]" and
// "http://localhost[:port][/...]". Blanks, control characters and user parts ("a@b") are refused.
bool IsAccepted(const std::string& url, bool allowLoopback);
// True when the running backend is the local emulated one or the loopback server.
bool LoopbackAllowed();
// Opens a configured page (store, terms, privacy) in the device browser when it is an https
// address; otherwise logs a warning with `who` and `what` and opens nothing.
void OpenConfigured(const std::string& url, const char* who, const char* what);
} // namespace safelink
