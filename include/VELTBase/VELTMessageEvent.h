#ifndef VELTBASE_VELTMESSAGEEVENT_H
#define VELTBASE_VELTMESSAGEEVENT_H

// An informational message (name "VELTMessageEvent", level 50), described as
// "Message : " and its text, or as the text alone when built without the prefix.

#include <VELTBase/VELTTextEvent.h>

#include <type_traits>

class VELTBASE_EXPORT VELTMessageEvent : public VELTTextEvent {
public:
  // printf-style text, with the prefix.
  explicit VELTMessageEvent(const char* format, ...)
#if defined(__GNUC__)
      __attribute__((format(printf, 2, 3)))
#endif
      ;
  // printf-style text; `showPrefix` chooses the prefix. Only a real bool selects this
  // form, so that VELTMessageEvent("%d of %d", i, n) formats i and n instead of reading
  // i as the prefix switch.
  template <class B, class... Args, std::enable_if_t<std::is_same<B, bool>::value, int> = 0>
  VELTMessageEvent(const char* format, B showPrefix, Args... args)
      : VELTTextEvent("VELTMessageEvent", VELTEventLevelInfo, nullptr), m_showPrefix(showPrefix) {
    char text[kTextBufferSize];
    FormatText(text, format, args...);
    SetText(text);
  }
  // `text` as it is (no formatting); the last argument has no effect. Only two real
  // bools select this form.
  template <class B1, class B2,
            std::enable_if_t<std::is_same<B1, bool>::value && std::is_same<B2, bool>::value, int> = 0>
  VELTMessageEvent(const char* text, B1 showPrefix, B2)
      : VELTTextEvent("VELTMessageEvent", VELTEventLevelInfo, text), m_showPrefix(showPrefix) {}
  VELTMessageEvent(const VELTMessageEvent& other) = default;
  VELTMessageEvent& operator=(const VELTMessageEvent& other) = default;
  ~VELTMessageEvent() override;

  // "Message : " (when shown), the text and a line end.
  void GetFormattedDescription(VELTOutputStream* stream) override;
  VELCEvent* Clone() const override;
  bool GetShowPrefix() const { return m_showPrefix; }

  // Builds the event with the prefix and sends it on the process event bus.
  static void Fire(const char* format, ...)
#if defined(__GNUC__)
      __attribute__((format(printf, 1, 2)))
#endif
      ;

  VELT_DECLARE_MEMORY_OPERATORS

protected:
  VELTMessageEvent(va_list args, const char* format);

private:
  bool m_showPrefix = true;
};

#endif
