#ifndef VELTBASE_VELTTABLE_H
#define VELTBASE_VELTTABLE_H

// A reference-counted table of rows of VELTValues with a fixed number of columns,
// indexed by the value in one key column: key lookup is a hash lookup, and keys are
// unique (equal kind and exactly equal value; an Int 2 and a Double 2.0 are different
// keys).
//
// Rows are shared handles (VELTDynamicArray): the table keeps the caller's row storage,
// and a row handed out by GetRow is the table's own. Changing the elements of a stored
// row changes the table's row; a stored row whose key value is changed in place stays
// indexed under its old key.
// A copy starts out sharing the other table's row list and index; the first change
// through either table gives it its own copy of what it changes, so a row added or
// replaced in one table never shows in the other (the rows themselves stay shared).
// Growth comes from VELTMemoryManager: an operation that cannot get memory throws
// VELTAllocException and leaves the table as it was.
// Thread safety: safe for concurrent reads; changes are not synchronised.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTDynamicArray.h>
#include <VELTBase/VELTHashMap.h>
#include <VELTBase/VELTMemoryManager.h>
#include <VELTBase/VELTReferenceCount.h>
#include <VELTBase/VELTResult.h>
#include <VELTBase/VELTValue.h>

class VELTBASE_EXPORT VELTTable : public VELTReferenceCount {
public:
  // Key column 0, two columns.
  VELTTable();
  // Rows must have `columnCount` values; the key is the value at `keyColumn`.
  VELTTable(int keyColumn, int columnCount);
  // A new object (nobody holds it yet) sharing the other's rows and index until either
  // table changes; the same key column and column count.
  VELTTable(const VELTTable& other);
  // The same sharing as the copy; the reference count is left as it is.
  VELTTable& operator=(const VELTTable& other);
  ~VELTTable() override;

  // Appends `row` (sharing its storage) and indexes its key with the new row number.
  // "Invalid Argument" when the row does not have the column count or has no key column
  // (a key column outside 0 ... columnCount - 1); "Failure" when the key is already
  // indexed. Nothing changes on a refusal. A key of kind Unknown equals no value, so its
  // row is always added and is found by row number only.
  VELTResult AddRow(const VELTDynamicArray<VELTValue>& row);
  // As AddRow for a new key; for an indexed key the stored row is replaced by `row`
  // (sharing its storage) at the same row number. "Invalid Argument" as for AddRow.
  VELTResult SetRow(const VELTDynamicArray<VELTValue>& row);

  // `row` shares the stored row of `key`; "Failure" (row untouched) when the key is not
  // indexed. Pass the key as a VELTValue: a bare number (or bool) selects by row number.
  [[nodiscard]] VELTResult GetRow(const VELTValue& key, VELTDynamicArray<VELTValue>& row) const;
  // `row` shares the stored row number `index`; "Failure" (row untouched) unless
  // 0 <= index < GetNumRows().
  [[nodiscard]] VELTResult GetRow(int index, VELTDynamicArray<VELTValue>& row) const;

  int GetNumRows() const;

private:
  // The key value of a row that fits the table, or null.
  const VELTValue* KeyOf(const VELTDynamicArray<VELTValue>& row) const;
  // Gives this table its own row list when a copy still shares it.
  void DetachRows();

  VELTDynamicArray<VELTDynamicArray<VELTValue>> m_rows;  // row handles by row number
  VELTHashMap<VELTValue, int> m_index;                   // key value -> row number
  int m_keyColumn;
  int m_columnCount;
};

#endif
