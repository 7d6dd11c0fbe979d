#ifndef VELTBASE_VELTARGS_H
#define VELTBASE_VELTARGS_H

// A command line read in the getopt manner: long options given by any prefix (the first
// table entry it begins wins), clusters of one-letter options such as -abc, and
// one-letter options that take the following argument.
//
// The options table is an array of `count` texts. An entry ending in ":" is a one-letter
// option taking an argument (the ":" is not part of the letter); longer entries are long
// option names. Null entries never match.
//
// The argument vector is not copied: it must outlive the object. The walk goes forward
// only; argv[0] (the program name) is never handed out. Nothing reads beyond
// argv[argc - 1] or beyond the end of an argument, whatever the texts.
// Not synchronised.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTMemoryManager.h>

class VELTBASE_EXPORT VELTArgs {
public:
  VELT_DECLARE_MEMORY_OPERATORS

  // Walks argv[1] .. argv[argc - 1]; a null argv is taken as an empty vector.
  VELTArgs(int argc, char** argv);
  VELTArgs(const VELTArgs& other) = default;
  // Copies every field: both objects then walk the same vector from the same place.
  VELTArgs& operator=(const VELTArgs& other);
  // Resets every field (no argument vector, nothing left).
  ~VELTArgs();

  // The argument after the current one, which becomes current; null when the last one has
  // been reached (a null entry of argv is handed out as null too).
  char* GetNextArg();
  // Moves to the next argument; true when there was one.
  bool Shift();
  // The next option: its index in the table goes to `which` (when not null) and the
  // answer is true. Arguments not beginning with "-", and unknown options, are passed
  // over; false with -1 when no argument beginning with "-" is left. Inside a cluster each
  // call hands out the next letter: a letter not in the table answers false with -1 and
  // the cluster goes on. Stops after the last argument beginning with "-", so the
  // operands after it stay for GetNextArg.
  bool GetNextOption(int count, char** options, int* which);
  // The argument after the current one when there is one and it does not begin with "-":
  // stored in `value`, it becomes current, true. Otherwise false, `value` unchanged.
  bool GetOptionArgument(char** value);

private:
  // True while the current index is below the last argument beginning with "-".
  bool AreThereOneMoreOptions() const;
  // Looks `argument` up: a prefix of an entry, else its first letter as a one-letter
  // option (which starts a cluster). Sets `which` (-1 when no option).
  bool IsAnOption(const char* argument, int count, char** options, int* which);
  // The first entry that is the one letter `letter` (a trailing ":" not counted).
  bool IsLetterAnOption(char letter, int count, char** options, int* which) const;
  // Leaves a cluster: done when the current index moves, since the cluster's letters
  // belong to the argument it started in.
  void EndCluster() { m_inCluster = false; }

  int m_lastIndex;         // argc - 1
  char** m_arguments;      // argv, not owned
  int m_currentIndex;      // 0: the program name
  int m_lastOptionIndex;   // last argument beginning with "-", 0 when none
  bool m_inCluster;        // handing out the letters of an argument such as -abc
  char m_clusterLetter;    // the letter handed out last ("?" before any)
  int m_clusterPosition;   // its position in the current argument
};

#endif
