#ifndef VELTBASE_SRC_IO_VELTREADWRITEFRAMEWORK_H
#define VELTBASE_SRC_IO_VELTREADWRITEFRAMEWORK_H

// The iteration shared by the reading and the writing side of the section/entity
// framework: each list is walked by a cursor that is never reset, entities are processed
// in the order their section hands them out, and the last result counts.

#include <VELTBase/VELTBuffer.h>
#include <VELTBase/VELTDynamicArray.h>
#include <VELTBase/VELTResult.h>

#include <cstdio>

namespace velt_io {

// The element at `cursor`, which then advances; null once the list is exhausted.
template <class T>
T* TakeNext(const VELTDynamicArray<T*>& list, int& cursor) {
  if (cursor < 0 || cursor >= list.size()) return nullptr;
  return list[cursor++];
}

// The entities of all sections of `sections`, in section order, as a new array.
template <class Entity, class Section>
VELTDynamicArray<Entity*> CollectEntities(const VELTDynamicArray<Section*>& sections) {
  VELTDynamicArray<Entity*> all;
  for (int i = 0; i < sections.size(); ++i) {
    if (sections[i] != nullptr) all.append(sections[i]->GetEntityList());
  }
  return all;
}

// `process` on each entity that the section hands out: the last result (earlier ones are
// overwritten), Section::NoEntity when there is none. With `stopOnUnsupported` the walk
// ends at once on FileVersionNotSupported, which `stopped` then reports.
template <class Section, class Process>
VELTResult ProcessEntities(Section& section, Process process, bool stopOnUnsupported, bool& stopped) {
  VELTResult result = Section::NoEntity;
  while (auto* entity = section.GetNextKey()) {
    result = process(*entity);
    if (stopOnUnsupported && result == VELTResult::FileVersionNotSupported) {
      stopped = true;
      break;
    }
  }
  return result;
}

// ProcessEntities over every section that `next` hands out; `none` when there is none.
// The sections' own PreProcess, Read/Write and PostProcess are not called.
template <class Format, class Section, class Process>
VELTResult ProcessSectionList(Format& format, Section* (Format::*next)(), Process process, long none,
                              bool stopOnUnsupported) {
  VELTResult result = none;
  bool stopped = false;
  while (!stopped) {
    Section* section = (format.*next)();
    if (section == nullptr) break;
    result = ProcessEntities(*section, process, stopOnUnsupported, stopped);
  }
  return result;
}

// The format's PreprocessData() (its result unused), then PreProcess, `process` and
// PostProcess of each data section: the last `process` result; `none` when there is none.
template <class Format, class Section>
VELTResult ProcessDataSections(Format& format, VELTResult (Section::*process)(), long none) {
  (void)format.PreprocessData();
  VELTResult result = none;
  while (Section* section = format.GetNextDataSection()) {
    (void)section->PreProcess(&format);
    result = (section->*process)();
    (void)section->PostProcess();
  }
  return result;
}

// The entity dump of readers and writers: the bytes from `start` to the buffer's offset
// to `out` and to standard output, the offset put back.
VELTResult DumpBufferRange(VELTBuffer* buffer, unsigned long start, FILE* out);

}  // namespace velt_io

#endif
