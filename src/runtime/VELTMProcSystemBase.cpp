/*
 * Keeps process-wide multiprocessing settings in static members: the requested processor count,
 * whether multiprocess mode is on, whether this process is a slave, and a single-process debug
 * flag. Each value starts at zero or false, and its getter returns what was last stored in it.
 */
#include <VELTBase/VELTMProcSystemBase.h>

// A plain unsigned count; SetNumberOfProcessorsToUseRequested stores any value, zero included,
// without checking it.
unsigned int VELTMProcSystemBase::_nProcessorsToUseRequested = 0;
bool VELTMProcSystemBase::_isMultiProcOn = false;
bool VELTMProcSystemBase::_isSlaveProcess = false;
bool VELTMProcSystemBase::_debugInSingleProcess = false;

unsigned int VELTMProcSystemBase::GetNumberOfProcessorsToUseRequested() { return _nProcessorsToUseRequested; }
void VELTMProcSystemBase::SetNumberOfProcessorsToUseRequested(unsigned int count) { _nProcessorsToUseRequested = count; }
bool VELTMProcSystemBase::IsMultiProcessAllowed() { return _isMultiProcOn; }
void VELTMProcSystemBase::SetMultiProcessMode(bool on) { _isMultiProcOn = on; }
bool VELTMProcSystemBase::IsSlaveProcess() { return _isSlaveProcess; }
void VELTMProcSystemBase::SetAsSlaveProcess() { _isSlaveProcess = true; }
void VELTMProcSystemBase::SetAsMasterProcess() { _isSlaveProcess = false; }
bool VELTMProcSystemBase::IsDebugInSingleProcess() { return _debugInSingleProcess; }
