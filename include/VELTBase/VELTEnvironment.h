#ifndef VELTBASE_VELTENVIRONMENT_H
#define VELTBASE_VELTENVIRONMENT_H

// The library's one door to the process environment: typed reads of a variable, setting
// and removing one, the search-path variable, the workspace directory of the host test
// environment and the search for a shared library file. Two guards complete it: a
// variable set for the life of an object, and the numeric locale switched to "C".
//
// The environment is process-wide and nothing here locks: set variables before threads
// that read them start.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTProperties.h>
#include <VELTBase/VELTResult.h>
#include <VELTBase/VELTString.h>

class VELTBASE_EXPORT VELTEnvironment : public VELTProperties {
public:
  // A snapshot of the environment taken on the first call, one property per variable;
  // later changes do not reach it. Lives until the process ends.
  static const VELTEnvironment* GetEnv();

  // The live value; Failure when the variable is not set (value untouched).
  static VELTResult GetVariable(const VELTString& name, VELTString& value);
  // The value parsed as VELTStringToInteger / VELTStringToDouble parse it; the first
  // failure is returned and the output is written only when both steps succeed.
  static VELTResult GetVariable(const VELTString& name, int& value);
  static VELTResult GetVariable(const VELTString& name, double& value);
  // Always writes the output: "Yes", "True", "On" give true, anything else (a missing
  // variable included) false. The result is that of reading the text only.
  static VELTResult GetVariable(const VELTString& name, bool& value);
  // Sets the variable; an empty value removes it. Failure for a name that is empty or
  // holds "=", or when the runtime library refuses.
  static VELTResult PutVariable(const VELTString& name, const VELTString& value);
  static VELTResult RemoveVariable(const VELTString& name);
  // "PATH"; Success.
  static VELTResult GetPathEnvName(VELTString& name);
  // "QTB_IMAGE_DOS_DIR" when set; else "QTB_ODT_IN" without its last 24 characters, cut
  // at its last separator ("\" or "/"; no separator leaves an empty text); else Failure
  // with `dir` untouched.
  static VELTResult GetWorkspaceDirectory(VELTString& dir);
  // The directory on the search path that holds the shared library file made from
  // `name` (the platform's prefix and suffix added); Failure when none does.
  static VELTResult FindSharedExternalLibrary(const VELTString& name, VELTString& path);

  static VELTEnvironment* _pVariables;

private:
  VELTEnvironment();
};

// Sets a variable for the life of the object and then puts back what was there (the old
// text, or no variable). Copies restore too, so keep one.
class VELTBASE_EXPORT VELTEnvironmentVariableScoped {
public:
  VELT_DECLARE_MEMORY_OPERATORS

  VELTEnvironmentVariableScoped(const VELTString& name, const VELTString& value);
  VELTEnvironmentVariableScoped(const VELTEnvironmentVariableScoped& other) = default;
  VELTEnvironmentVariableScoped& operator=(const VELTEnvironmentVariableScoped& other) = default;
  ~VELTEnvironmentVariableScoped();

private:
  VELTString m_name;
  VELTString m_previousValue;
  bool m_hadPreviousValue;
};

// Numbers are read and written with a full stop while the object lives: the calling
// thread's numeric locale is "C" and is put back on destruction. Only the calling
// thread is switched (changing the process's locale would change it under other threads
// in the middle of their work); create and destroy it on the same thread.
class VELTBASE_EXPORT VELTLocalNumericLocaleOverride {
public:
  VELT_DECLARE_MEMORY_OPERATORS

  VELTLocalNumericLocaleOverride();
  ~VELTLocalNumericLocaleOverride();

private:
  VELTLocalNumericLocaleOverride(const VELTLocalNumericLocaleOverride&);
  VELTLocalNumericLocaleOverride& operator=(const VELTLocalNumericLocaleOverride&);

  // Success when the name of the thread's numeric locale was read.
  VELTResult SaveCurrentNumericLocale();
  // Switches to "C" and gives the name now in force.
  VELTString InitializeNumericLocale();
  // Success when the previous locale was put back.
  VELTResult RestoreNumericLocale();

  VELTString m_savedName;
  void* m_switch = nullptr;  // the platform's record of the switch; null when none was made
};

#endif
