#ifndef VELTBASE_PLATFORM_VELTPLATFORMENVIRONMENT_H
#define VELTBASE_PLATFORM_VELTPLATFORMENVIRONMENT_H

// The process environment and the calling thread's numeric locale, behind one small
// interface: the rest of the library never calls getenv, setenv or setlocale itself.
//
// Texts are narrow strings as the runtime library keeps them. Every function reports
// failure by its return value and never throws (except std::bad_alloc from std::string).

#include <string>
#include <vector>

// <windows.h> turns these names into macros for its own A/W functions; the names here are
// this layer's, whatever was included before.
#ifdef _WIN32
#undef GetEnvironmentVariable
#undef SetEnvironmentVariable
#endif

namespace velt {
namespace platform {

// --- Environment variables ---
// The environment is process-wide and not synchronised: a variable set or removed on one
// thread while another reads the environment is a data race in the runtime library.

// The value of the variable; false when it is not set. A null or empty name, or one
// holding "=", is no variable name: false, `value` unchanged.
bool GetEnvironmentVariable(const char* name, std::string& value);
// Sets the variable (replacing an existing value). False for a bad name (as above), a
// null value, or when the runtime library refuses.
bool SetEnvironmentVariable(const char* name, const char* value);
// Removes the variable; true also when it was not set. False for a bad name.
bool RemoveEnvironmentVariable(const char* name);
// Every entry of the process environment as the text name "=" value, in the order the
// runtime library keeps them.
std::vector<std::string> EnvironmentEntries();

// --- Numeric locale of the calling thread ---
// Numbers in model files and property lists are read and written with a full stop as the
// decimal separator whatever the user's locale. Switching with setlocale would change the
// locale of every thread at once, so a number being parsed or printed on another thread
// could see a comma as decimal separator half-way through. These functions therefore give
// only the calling thread its own locale: a copy of the one it used, with the numeric
// category "C" (POSIX uselocale; per-thread locale mode on Windows). Other threads, and
// the process's global locale, are left alone.

// The name of the numeric category of the locale the calling thread uses: its own locale
// when it has one, else the process's global locale ("C", "de_DE.UTF-8"...). False when
// the system cannot tell, `name` unchanged.
bool ThreadNumericLocaleName(std::string& name);

// What a switch made and what it replaced; only RestoreThreadNumericLocale looks inside.
struct ThreadNumericLocale;

// Makes the calling thread use a copy of its current locale whose numeric category is
// "C". Returns the token to restore with, or null when no such locale could be made (the
// thread is then left as it was).
ThreadNumericLocale* SwitchThreadNumericLocaleToC();
// Makes the calling thread use the locale it used before the switch and frees the token
// and the locale the switch made. Call it on the thread that switched, undoing nested
// switches in reverse order. False for a null token, or when the previous locale was
// refused: the thread then uses the global locale (the token is freed all the same).
bool RestoreThreadNumericLocale(ThreadNumericLocale* token);

}  // namespace platform
}  // namespace velt

#endif
