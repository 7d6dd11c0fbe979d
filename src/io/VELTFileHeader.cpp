/*
 * Keeps file header data as key/value rows in a list of model tables, one of which is selected and
 * serves every Get, Set, AddSection and GetCount. Keys are the named constants below or free text,
 * and section titles are rows whose key has kind Unknown. A header starts with one empty model at
 * index 0; SelectModel grows the list when given an index past its end. operator<< prints the
 * selected model's rows in order, titles on their own and keys padded to a column.
 */
#include <VELTBase/VELTFileHeader.h>

#include <VELTBase/VELTStreamFormatter.h>
#include <VELTBase/VELTStringUtil.h>

#include <climits>
#include <cstdio>

const VELTString VELTFileHeader::MODIFICATION_DATE("Modification Date");
const VELTString VELTFileHeader::FILE_NAME("File Name");
const VELTString VELTFileHeader::AUTHOR("Author");
const VELTString VELTFileHeader::ORGANIZATION("Organization");
const VELTString VELTFileHeader::SOURCE_SYSTEM("Source System");
const VELTString VELTFileHeader::VERSION("Version");
const VELTString VELTFileHeader::UNITS("Units");
const VELTString VELTFileHeader::COMMENT("Comment");
const VELTString VELTFileHeader::TOLERANCE("Tolerance");
const VELTString VELTFileHeader::DOCUMENT_TYPE("Document Type");
const VELTString VELTFileHeader::CONFIGURATIONS_COUNT("Configurations Count");
const VELTString VELTFileHeader::ACTIVE_CONFIGURATION("Active Configuration");
const VELTString VELTFileHeader::CONFIGURATION("Configuration");
const VELTString VELTFileHeader::FORMAT_TYPE("Format Type");
const VELTString VELTFileHeader::DOCUMENT_NAME_ID("Document NameID");

namespace {

// A two-value row (key, value) for a model table.
VELTDynamicArray<VELTValue> MakeRow(const VELTValue& key, const VELTValue& value) {
  VELTDynamicArray<VELTValue> row;
  row.add(key);
  row.add(value);
  return row;
}

}  // namespace

// One empty model, already selected, so Set works straight away.
VELTFileHeader::VELTFileHeader() : m_selected(0) { m_models.resize(1); }

// The table list is copied (each table sharing its rows until changed), so that adding
// a model or a row to one header never shows in the other.
VELTFileHeader::VELTFileHeader(const VELTFileHeader& other)
    : m_selected(other.m_selected), m_models(other.m_models.copy()) {}

VELTFileHeader& VELTFileHeader::operator=(const VELTFileHeader& other) {
  // The guard skips copying an object onto itself.
  if (this != &other) {
    m_models = other.m_models.copy();
    m_selected = other.m_selected;
  }
  return *this;
}

VELTFileHeader::~VELTFileHeader() = default;

VELTTable* VELTFileHeader::Selected() {
  // Out of range gives null, e.g. selected index 2 after ResizeModels(1); every later Get and Set
  // then fails until a model is selected again.
  return m_selected >= 0 && m_selected < m_models.size() ? &m_models[m_selected] : nullptr;
}

const VELTTable* VELTFileHeader::Selected() const {
  return m_selected >= 0 && m_selected < m_models.size() ? &m_models[m_selected] : nullptr;
}

int VELTFileHeader::GetModelsCount() const { return m_models.size(); }

VELTResult VELTFileHeader::ResizeModels(int n) {
  // Zero is accepted and leaves no models at all.
  if (n < 0) return VELTResult(VELTResult::InvalidArgument);
  m_models.resize(n);
  return VELTResult(VELTResult::Success);
}

VELTResult VELTFileHeader::SelectModel(int i) {
  // INT_MAX would need one model more than an int can count.
  if (i < 0 || i == INT_MAX) return VELTResult(VELTResult::InvalidArgument);
  if (i >= m_models.size()) {
    // Example: with 2 models, SelectModel(4) resizes to 5, and models 2 to 4 start empty.
    const VELTResult grown = ResizeModels(i + 1);
    if (grown.IsFailure()) return grown;
  }
  m_selected = i;
  return VELTResult(VELTResult::Success);
}

VELTResult VELTFileHeader::Get(int row, VELTString& key, VELTValue& value) const {
  const VELTTable* table = Selected();
  VELTDynamicArray<VELTValue> stored;
  // Rows are read by position; a row with fewer than two values counts as a failure.
  if (table == nullptr || table->GetRow(row, stored).IsFailure() || stored.size() < 2) {
    return VELTResult(VELTResult::Failure);
  }
  // A section title has a key of kind Unknown: it reads as an empty key.
  VELTString text;
  // A key that is not valid, or cannot be read as text, comes back empty.
  if (stored[0].IsValid() && stored[0].GetValue(text).IsFailure()) text = VELTString();
  key = text;
  value = stored[1];
  return VELTResult(VELTResult::Success);
}

VELTResult VELTFileHeader::Get(const VELTString& key, VELTValue& value) const {
  const VELTTable* table = Selected();
  VELTDynamicArray<VELTValue> stored;
  // Lookup is by key value, so it finds only rows added with a real key, never section titles.
  if (table == nullptr || table->GetRow(VELTValue(key), stored).IsFailure() ||
      stored.size() < 2) {
    return VELTResult(VELTResult::Failure);
  }
  value = stored[1];
  return VELTResult(VELTResult::Success);
}

VELTResult VELTFileHeader::Get(const VELTString& key, VELTString& value) const {
  VELTValue stored;
  const VELTResult found = Get(key, stored);
  if (found.IsFailure()) return found;
  // A value that cannot be read as text gives the conversion's failure.
  return stored.GetValue(value);
}

VELTResult VELTFileHeader::Set(const VELTString& key, const VELTValue& value) {
  VELTTable* table = Selected();
  if (table == nullptr) return VELTResult(VELTResult::Failure);
  // The key is indexed, so setting the same key again replaces its row instead of adding another.
  return table->SetRow(MakeRow(VELTValue(key), value));
}

VELTResult VELTFileHeader::Set(const VELTString& key, const VELTString& value) {
  return Set(key, VELTValue(value));
}

VELTResult VELTFileHeader::AddSection(const VELTString& title) {
  VELTTable* table = Selected();
  if (table == nullptr) return VELTResult(VELTResult::Failure);
  // The key is a value of kind Unknown, which the table never indexes: each title gets
  // a row of its own instead of replacing the title before it.
  return table->AddRow(MakeRow(VELTValue(), VELTValue(title)));
}

int VELTFileHeader::GetCount() const {
  const VELTTable* table = Selected();
  // With no model selected, the count is that of an empty table.
  return table == nullptr ? VELTTable().GetNumRows() : table->GetNumRows();
}

// Names are stored under "Configuration0", "Configuration1" and so on; a failed Set is ignored and
// the result is always Success.
VELTResult VELTFileHeader::SetConfigs(VELTDynamicArray<VELTString> names) {
  for (int i = 0; i < names.size(); ++i) {
    char number[16];
    // Sixteen bytes hold the decimal text of any int.
    std::snprintf(number, sizeof number, "%d", i);
    (void)Set(CONFIGURATION + VELTString(static_cast<const char*>(number)), names[i]);
  }
  return VELTResult(VELTResult::Success);
}

VELTStreamFormatter& operator<<(VELTStreamFormatter& out, const VELTFileHeader& header) {
  const int count = header.GetCount();
  for (int row = 0; row < count; ++row) {
    VELTString key;
    VELTValue value;
    // Rows that cannot be read are skipped rather than stopping the output.
    if (header.Get(row, key, value).IsFailure()) continue;
    // An empty key marks a section title: its value is printed alone, with no key column.
    if (key.length() == 0) {
      if (value.IsValid()) out << value << out.newline;
      continue;
    }
    const VELTStringAsciiCharUtil ascii(key, true, '*');
    const char* text = ascii;
    // The key is left-aligned in 24 columns before " : ", e.g. "Author" is followed by 18 spaces.
    out << out.format("%-24s : ", text != nullptr ? text : "") << value << out.newline;
  }
  return out;
}
