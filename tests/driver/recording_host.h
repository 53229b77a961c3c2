/*
 * Stands in for the application and keeps a record of the run routine's calls, so that tests can
 * compare them afterwards. Configuration, display mode, start-up and release go into one ordered
 * list, input events are kept whole, and ticks, pauses, resumes and saves are only counted.
 */
#pragma once
// An application that writes down what the run routine asks of it.
#include <functional>
#include <string>
#include <vector>

#include "run/xuiApplicationHost.h"

namespace driver_test {

class RecordingHost : public lum::xuiApplicationHost {
public:
    void loadConfig() override { step("loadConfig"); }
    void loadOptions() override { step("loadOptions"); }
    void setDisplayMode(bool full, bool store) override {
        step(std::string("setDisplayMode(") + (full ? "1" : "0") + "," + (store ? "1" : "0") + ")");
    }
    bool startUp() override {
        step("startUp");
        return onStartUp ? onStartUp() : true;
    }
    void onInputEvent(const lum::InputEvent& event) override {
        inputs.push_back(event);
        if (onInput) onInput(event);
    }
    void tick() override { ++ticks; }
    void pauseGame() override { ++pauses; }
    void resumeGame() override { ++resumes; }
    void saveProfile() override { ++saves; }
    void release() override {
        step("release");
        // Gives up the texture's own reference to the screen's surface.
        screenTexture.reset();
    }

    // When set, its result becomes that of startUp(); left empty, start-up succeeds.
    std::function<bool()> onStartUp;
    std::function<void(const lum::InputEvent&)> onInput;
    std::vector<std::string> steps;
    std::vector<lum::InputEvent> inputs;
    int ticks = 0, pauses = 0, resumes = 0, saves = 0;

private:
    void step(const std::string& name) { steps.push_back(name); }
};

}  // namespace driver_test
