// A fresh emulated screen under the simulator, 758 x 1024, in sim:mono at size
// 20 unless the settings name another font or size, and ways to look at what it drew.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/config.h"
#include "config/logger.h"
#include "sim.h"
#include "support/fake_messenger.h"
#include "support/temp_root.h"
#include "vt/cell_grid.h"

class Cell_Grid_Test : public ::testing::Test {
protected:
    Cell_Grid_Test() {
        sim::reset();
        fake::clear();
    }
    ~Cell_Grid_Test() override {
        screen.reset();
        if (font) CloseFont(font);
    }

    Cell_Grid& build(const std::string& settings = "") {
        root.write_config(settings + "font_name: sim:mono\nfont_size: 20\nemulation: vt\n");
        Config config(logger);
        screen.reset();
        if (font) CloseFont(font);
        font = OpenFont(config.font_name.c_str(), config.font_size, 1);
        screen = std::make_unique<Cell_Grid>(messenger, config);
        screen->layout(font, config.font_size);
        return *screen;
    }

    // Draws what changed and pushes each area as the panel would.
    std::vector<Update_Area> draw() {
        const std::vector<Update_Area> areas = screen->draw();
        for (const Update_Area& area : areas) {
            PartialUpdate(area.rect.x, area.rect.y, area.rect.w, area.rect.h);
        }
        return areas;
    }

    static std::vector<sim::Draw_Call> strings() {
        std::vector<sim::Draw_Call> found;
        for (const sim::Draw_Call& call : sim::last_frame()->calls) {
            if (call.kind == sim::Draw_Call::Kind::String && call.y < 968) found.push_back(call);
        }
        return found;
    }

    static const sim::Draw_Call* string_at(int x, int y) {
        for (const sim::Draw_Call& call : sim::last_frame()->calls) {
            if (call.kind == sim::Draw_Call::Kind::String && call.x == x && call.y == y) {
                return &call;
            }
        }
        return nullptr;
    }

    Temp_Root root;
    Logger logger;
    Fake_Messenger messenger;
    ifont* font = nullptr;
    std::unique_ptr<Cell_Grid> screen;
};
