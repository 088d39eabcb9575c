// TFlag: the registry of named 0/1 display flags.
//
//   Flags->Add("VSYNC", 0);
//   if (TFlag::Get("vsync")) ...      // keys are compared upper-cased
//   Flags->Switch("WIREFRAME");       // toggles and logs "Flag WIREFRAME switched to 1"
//
//   TFlag::ShowOrHide = [](TEntity* e, bool shown) { shown ? ShowEntity(e) : HideEntity(e); };
//   Flags->Check("MILKYWAY", pivot);  // shows the entity when the flag is on, hides it otherwise
//
// Every flag ever made lives in FlagList in the order made; the registry object Flags is its
// first member (key "", value 0). There is no duplicate check: Get and Set find the first
// match, Switch changes every match. Unknown keys read as 0.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

// An entity of the 3D kit, which the flags only hand on: the services link no graphics.
class TEntity;

class TFlag {
  public:
    // A new flag, appended to FlagList, which owns it.
    static TFlag& New();

    int Add(const std::string& key, int value);
    // Shows the entity when the flag is on, hides it otherwise.
    int Check(const std::string& key, TEntity* entity);
    int Set(const std::string& key, int value);
    int Switch(const std::string& key);
    static int Get(const std::string& key);

    std::string Key;
    int Value = 0;

    static inline std::vector<std::unique_ptr<TFlag>> FlagList;
    // How Check shows (true) or hides (false) an entity, given by the program (the kit's
    // ShowEntity and HideEntity). Without it Check changes no entity.
    static inline std::function<void(TEntity*, bool)> ShowOrHide;

  private:
    TFlag() = default;
};

// The registry object; the first member of FlagList.
inline TFlag* Flags = nullptr;
