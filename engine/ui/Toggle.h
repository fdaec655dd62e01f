#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace wc {

class Graphic;

// An on/off switch. A click flips it and reports the new state; setting the state from
// code changes the look only and reports nothing. The optional graphic (a check mark)
// is shown exactly while it is on.
class Toggle : public Selectable {
public:
    static void registerType();

    bool isOn() const { return isOn_; }
    void setIsOn(bool on);
    UIEvent<bool>& onValueChanged() { return onValueChanged_; }
    Graphic* graphic() const { return graphic_.get(); }
    void setGraphic(Graphic* g);

    void onCreate() override;

protected:
    void onClick(const PointerEvent&) override;

private:
    void showState() const;

    bool isOn_ = false;
    Ref<Graphic> graphic_;
    UIEvent<bool> onValueChanged_;
};

}  // namespace wc
