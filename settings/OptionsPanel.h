#pragma once
// OptionsPanel: the options panel as the layers below it reach it — the guide turning the
// first match into a classical one, the results' new game, the table recording the preset a
// match was set up with. The panel (session/Option) implements it and is `current` while it
// exists.
namespace scopa {

class OptionsPanel {
public:
    virtual ~OptionsPanel() = default;
    virtual void StandardMode() = 0;   // the classical preset, on the switches
    virtual void ComfirmOption() = 0;  // the switches become the stored options
    virtual void StartGame() = 0;      // a new match of the stored options
    virtual void Open() = 0;
    // The presets in force.
    virtual bool StandardPresetInForce() const = 0;
    virtual bool CustomPresetInForce() const = 0;
    // The guide plays no preset.
    virtual void LeaveStandardPreset() = 0;
    // The presets in force become these (the player's, given back after the guide).
    virtual void TakePreset(bool standard, bool custom) = 0;

    static inline OptionsPanel* current = nullptr;
};

}  // namespace scopa
