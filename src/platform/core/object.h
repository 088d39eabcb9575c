// TObject: the common base of everything that travels through hooks and events.
//
// Hook functions receive their data and context as TObject pointers and find out what they
// were given with dynamic_cast, the way the event handler ignores data that is not an event.
#pragma once

class TObject {
  public:
    TObject() = default;
    TObject(const TObject&) = default;
    TObject& operator=(const TObject&) = default;
    virtual ~TObject() = default;
};
