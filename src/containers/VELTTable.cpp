// The table of VELTValue rows indexed by one key column.
#include <VELTBase/VELTTable.h>

#include <utility>

namespace {

// Handed to the index by address as its hash and key equality.
unsigned int HashKey(const VELTValue& key) { return key.GetHashCode(); }
bool SameKey(const VELTValue& a, const VELTValue& b) { return a == b; }

}  // namespace

// Key column 0 of two columns.
VELTTable::VELTTable() : VELTTable(0, 2) {}

// m_index maps a key value to that row's position in m_rows.
VELTTable::VELTTable(int keyColumn, int columnCount)
    : m_rows(), m_index(12, &HashKey, &SameKey), m_keyColumn(keyColumn), m_columnCount(columnCount) {}

VELTTable::VELTTable(const VELTTable& other)
    : VELTReferenceCount(other),
      m_rows(other.m_rows),
      m_index(other.m_index),
      m_keyColumn(other.m_keyColumn),
      m_columnCount(other.m_columnCount) {}

VELTTable& VELTTable::operator=(const VELTTable& other) {
  if (this != &other) {
    m_rows = other.m_rows;
    m_index = other.m_index;
    m_keyColumn = other.m_keyColumn;
    m_columnCount = other.m_columnCount;
  }
  return *this;
}

VELTTable::~VELTTable() = default;

// Null when the row's width differs from m_columnCount or the key column lies outside
// 0..m_columnCount-1; in a default table a three-value row gives null.
const VELTValue* VELTTable::KeyOf(const VELTDynamicArray<VELTValue>& row) const {
  if (row.size() != m_columnCount || m_keyColumn < 0 || m_keyColumn >= m_columnCount) return nullptr;
  return &row[m_keyColumn];
}

void VELTTable::DetachRows() {
  // The row list is never handed out, so another handle on it is always another table's.
  if (m_rows.isShared()) m_rows = m_rows.copy();
}

VELTResult VELTTable::AddRow(const VELTDynamicArray<VELTValue>& row) {
  const VELTValue* key = KeyOf(row);
  if (key == nullptr) return VELTResult::InvalidArgument;
  // An existing key is a Failure here; only SetRow replaces a row.
  if (m_index.Find(*key) >= 0) return VELTResult::Failure;
  // A row list shared with a copied table is copied first, so the other table does not get the new
  // row.
  DetachRows();
  // The position the row will take: with 3 rows it is 3, which the index stores for the key.
  const int number = m_rows.size();
  m_rows.add(row);
  try {
    // If inserting throws, the row is taken off again so m_rows and m_index stay in step.
    m_index.Insert(*key, number);
  } catch (...) {
    m_rows.removeAt(number);  // frees nothing it needs memory for
    throw;
  }
  return VELTResult::Success;
}

VELTResult VELTTable::SetRow(const VELTDynamicArray<VELTValue>& row) {
  const VELTValue* key = KeyOf(row);
  if (key == nullptr) return VELTResult::InvalidArgument;
  const int slot = m_index.Find(*key);
  // An unknown key falls through to AddRow, which returns its own result.
  if (slot < 0) return AddRow(row);
  const int number = std::as_const(m_index).GetValueAt(slot);
  DetachRows();
  // The key is unchanged, so the index entry still points at this position.
  m_rows[number] = row;
  return VELTResult::Success;
}

VELTResult VELTTable::GetRow(const VELTValue& key, VELTDynamicArray<VELTValue>& row) const {
  const int slot = m_index.Find(key);
  if (slot < 0) return VELTResult::Failure;
  row = m_rows[m_index.GetValueAt(slot)];
  return VELTResult::Success;
}

VELTResult VELTTable::GetRow(int index, VELTDynamicArray<VELTValue>& row) const {
  // Positions follow the order AddRow gave; SetRow keeps a row's position.
  if (index < 0 || index >= m_rows.size()) return VELTResult::Failure;
  row = m_rows[index];
  return VELTResult::Success;
}

int VELTTable::GetNumRows() const { return m_rows.size(); }
