#include "../VELTPlatformEnvironment.h"

#include <langinfo.h>
#include <locale.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <new>

#if defined(__APPLE__) || defined(__FreeBSD__)
#include <xlocale.h>
#endif

extern char** environ;

namespace velt {
namespace platform {

namespace {

// A name the runtime library can take: not null, not empty, no "=".
bool IsVariableName(const char* name) {
  return name != nullptr && *name != '\0' && std::strchr(name, '=') == nullptr;
}

// The numeric category's name of a locale object the thread uses as its own.
bool NumericNameOf(locale_t locale, std::string& name) {
#if defined(_NL_LOCALE_NAME)
  const char* text = ::nl_langinfo_l(_NL_LOCALE_NAME(LC_NUMERIC), locale);
#elif defined(__APPLE__) || defined(__FreeBSD__)
  const char* text = ::querylocale(LC_NUMERIC_MASK, locale);
#else
  // No way to ask a locale object for its name here.
  const char* text = nullptr;
  (void)locale;
#endif
  if (text == nullptr || *text == '\0') return false;
  name = text;
  return true;
}

}  // namespace

bool GetEnvironmentVariable(const char* name, std::string& value) {
  if (!IsVariableName(name)) return false;
  const char* text = std::getenv(name);
  if (text == nullptr) return false;
  value = text;
  return true;
}

bool SetEnvironmentVariable(const char* name, const char* value) {
  if (!IsVariableName(name) || value == nullptr) return false;
  return ::setenv(name, value, 1) == 0;
}

bool RemoveEnvironmentVariable(const char* name) {
  if (!IsVariableName(name)) return false;
  return ::unsetenv(name) == 0;
}

std::vector<std::string> EnvironmentEntries() {
  std::vector<std::string> entries;
  if (environ == nullptr) return entries;
  for (char** entry = environ; *entry != nullptr; ++entry) entries.emplace_back(*entry);
  return entries;
}

struct ThreadNumericLocale {
  locale_t previous;  // what uselocale answered before the switch (maybe LC_GLOBAL_LOCALE)
  locale_t made;      // the copy with numeric category "C", owned here
};

bool ThreadNumericLocaleName(std::string& name) {
  const locale_t current = ::uselocale(static_cast<locale_t>(0));
  if (current == static_cast<locale_t>(0)) return false;
  if (current == LC_GLOBAL_LOCALE) {
    const char* text = ::setlocale(LC_NUMERIC, nullptr);
    if (text == nullptr || *text == '\0') return false;
    name = text;
    return true;
  }
  return NumericNameOf(current, name);
}

ThreadNumericLocale* SwitchThreadNumericLocaleToC() {
  const locale_t current = ::uselocale(static_cast<locale_t>(0));
  if (current == static_cast<locale_t>(0)) return nullptr;
  // newlocale may modify or free its base, so it gets a copy: the current locale stays
  // valid for the restore (and for anyone else holding it).
  const locale_t copy = ::duplocale(current);
  if (copy == static_cast<locale_t>(0)) return nullptr;
  const locale_t made = ::newlocale(LC_NUMERIC_MASK, "C", copy);
  if (made == static_cast<locale_t>(0)) {
    ::freelocale(copy);  // untouched on failure
    return nullptr;
  }
  ThreadNumericLocale* token = new (std::nothrow) ThreadNumericLocale{current, made};
  if (token == nullptr) {
    ::freelocale(made);
    return nullptr;
  }
  if (::uselocale(made) == static_cast<locale_t>(0)) {
    ::freelocale(made);
    delete token;
    return nullptr;
  }
  return token;
}

bool RestoreThreadNumericLocale(ThreadNumericLocale* token) {
  if (token == nullptr) return false;
  bool restored = ::uselocale(token->previous) != static_cast<locale_t>(0);
  // The made locale must not stay in use once freed.
  if (!restored) ::uselocale(LC_GLOBAL_LOCALE);
  ::freelocale(token->made);
  delete token;
  return restored;
}

}  // namespace platform
}  // namespace velt
