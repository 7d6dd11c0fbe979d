#ifndef NEVO_H
#define NEVO_H

// Everything a caller of the modelling kernel uses: memory, errors, start-up, threads.
// The test-only inspection functions are in <nevo/nevo_diagnostics.h>.

#include <nevo/nevo_base.h>
#include <nevo/nevo_errors.h>
#include <nevo/nevo_memory.h>
#include <nevo/nevo_threads.h>

#endif  // NEVO_H
