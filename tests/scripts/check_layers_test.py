#!/usr/bin/env python3
"""scripts/check-layers: a tiny tree that keeps the layers passes, each breach fails with its
file named, and this project's tree passes."""
import os
import subprocess
import sys
import tempfile
import textwrap
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
SCRIPT = os.path.join(ROOT, "scripts", "check-layers")

# A tree that keeps every rule.
GOOD = {
    "CMakeLists.txt": "foreach(dir engine content core data play app)\nendforeach()\n",
    "engine/core/object.h": "#pragma once\n",
    "engine/core/world.h": "#pragma once\n// Bookkeeping.\n// internal: engine/core\n",
    "engine/core/object.cpp": '#include "engine/core/object.h"\n#include "engine/core/world.h"\n',
    "engine/core/CMakeLists.txt": "zarvo_library(engine_core)\n",
    "engine/testing/harness.h": '#pragma once\n#include "engine/core/object.h"\n',
    "engine/testing/CMakeLists.txt": "zarvo_library(engine_testing DEPS engine_core)\n",
    "core/app/app.h": '#pragma once\n#include "engine/core/object.h"\n#include <vector>\n',
    "core/app/app.cpp": '#include "core/app/app.h"\n#include "local.h"\n',
    "core/app/local.h": "#pragma once\n",
    "core/CMakeLists.txt": "zarvo_library(zarvo_core DEPS engine_core)\n",
    "data/content/load.cpp": '#include "core/app/app.h"\n',
    "data/content/CMakeLists.txt": "zarvo_library(zarvo_data_content DEPS zarvo_core)\n",
    "play/level.cpp": '#include "core/app/app.h"\n',
    "play/CMakeLists.txt": "zarvo_library(zarvo_play DEPS zarvo_core)\n",
    "app/main.cpp": '#include "data/content/load.h"\n#include "play/level.h"\n',
    "app/CMakeLists.txt": "add_executable(zarvo main.cpp)\n"
    "target_link_libraries(zarvo PRIVATE zarvo_data_content zarvo_play)\n",
    "tests/support/recording.h": '#pragma once\n#include "core/app/app.h"\n',
    "tests/support/CMakeLists.txt": "zarvo_library(zarvo_test_support DEPS zarvo_core)\n",
    "tests/core/app/app_test.cpp": '#include "core/app/app.h"\n#include "engine/testing/harness.h"\n'
    '#include "tests/support/recording.h"\n#include "tests/core/app/env.h"\n',
    "tests/core/app/env.h": "#pragma once\n",
    "tests/core/CMakeLists.txt": "zarvo_test(core_tests DEPS zarvo_core zarvo_test_support engine_testing)\n",
    "tests/engine/core/world_test.cpp": '#include "engine/core/world.h"\n#include "engine/testing/harness.h"\n',
    "tests/data/content/with_play_test.cpp": "// Loads with the real level model.\n"
    "// layers: also play (as app/ wires it)\n"
    '#include "data/content/load.h"\n#include "play/level.h"\n',
    "tests/data/content/CMakeLists.txt": "# layers: also play\n"
    "zarvo_test(data_content_tests DEPS zarvo_data_content zarvo_play)\n",
    "bench/frame_bench.cpp": '#include "app/main.h"\n#include "engine/testing/harness.h"\n',
    "build/asan/generated.cpp": '#include "app/main.h"\n',  # build folders are not read
}


def run(tree):
    with tempfile.TemporaryDirectory() as root:
        for path, text in tree.items():
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as f:
                f.write(text)
        done = subprocess.run([sys.executable, SCRIPT, root], capture_output=True, text=True)
        return done.returncode, done.stderr


class CheckLayersTest(unittest.TestCase):
    def assertFails(self, tree, where, words):
        code, err = run(tree)
        self.assertEqual(code, 1, err)
        self.assertIn(where, err)
        self.assertIn(words, err)

    def test_a_tree_that_keeps_the_layers_passes(self):
        code, err = run(GOOD)
        self.assertEqual(code, 0, err)

    def test_the_engine_includes_no_game_folder(self):
        tree = dict(GOOD)
        tree["engine/core/object.cpp"] = '#include "core/app/app.h"\n'
        self.assertFails(tree, "engine/core/object.cpp:1", "engine/ includes no game folder")

    def test_core_does_not_include_a_higher_folder(self):
        tree = dict(GOOD)
        tree["core/app/app.cpp"] = '#include "core/app/app.h"\n#include "app/main.h"\n'
        self.assertFails(tree, "core/app/app.cpp:2", "higher layer")

    def test_data_and_play_do_not_include_each_other(self):
        tree = dict(GOOD)
        tree["data/content/load.cpp"] = '#include "play/level.h"\n'
        self.assertFails(tree, "data/content/load.cpp:1", "one layer")

    def test_an_angle_bracket_include_of_a_project_header_counts(self):
        tree = dict(GOOD)
        tree["play/level.cpp"] = "#include <data/content/load.h>\n"
        tree["data/content/load.h"] = "#pragma once\n"
        self.assertFails(tree, "play/level.cpp:1", "one layer")

    def test_an_internal_header_stays_in_its_facility(self):
        tree = dict(GOOD)
        tree["core/app/app.cpp"] = '#include "engine/core/world.h"\n'
        self.assertFails(tree, "core/app/app.cpp:1", "internal to engine/core")

    def test_game_code_does_not_include_testing_helpers(self):
        tree = dict(GOOD)
        tree["play/level.cpp"] = '#include "engine/testing/harness.h"\n'
        self.assertFails(tree, "play/level.cpp:1", "testing helper")

    def test_engine_tests_do_not_include_the_game_test_support(self):
        tree = dict(GOOD)
        tree["tests/engine/core/world_test.cpp"] = '#include "tests/support/recording.h"\n'
        self.assertFails(tree, "tests/engine/core/world_test.cpp:1", "tests/support")

    def test_a_test_includes_what_its_folder_may(self):
        tree = dict(GOOD)
        tree["tests/core/app/app_test.cpp"] = '#include "data/content/load.h"\n'
        self.assertFails(tree, "tests/core/app/app_test.cpp:1", "core may not include data")

    def test_a_test_does_not_include_another_folders_tests(self):
        tree = dict(GOOD)
        tree["tests/data/content/with_play_test.cpp"] = '#include "tests/core/app/env.h"\n'
        self.assertFails(tree, "tests/data/content/with_play_test.cpp:1", "another folder's tests")

    def test_only_tests_name_other_folders(self):
        tree = dict(GOOD)
        tree["data/content/load.cpp"] = '// layers: also play\n#include "play/level.h"\n'
        self.assertFails(tree, "data/content/load.cpp", "only tests may name other folders")

    def test_a_link_dependency_follows_the_layers(self):
        tree = dict(GOOD)
        tree["core/CMakeLists.txt"] = "zarvo_library(zarvo_core DEPS engine_core zarvo_play)\n"
        self.assertFails(tree, "core/CMakeLists.txt: zarvo_core links zarvo_play", "higher layer")

    def test_a_library_links_what_its_files_include(self):
        tree = dict(GOOD)
        tree["play/CMakeLists.txt"] = "zarvo_library(zarvo_play DEPS engine_core)\n"
        self.assertFails(tree, "play/level.cpp:1", "zarvo_play does not link zarvo_core")

    def test_a_test_links_what_its_folder_may(self):
        tree = dict(GOOD)
        tree["tests/data/content/CMakeLists.txt"] = (
            "zarvo_test(data_content_tests DEPS zarvo_data_content zarvo_play)\n"
        )
        self.assertFails(tree, "data_content_tests links zarvo_play", "data may not include play")

    def test_a_folder_without_a_layer_fails(self):
        tree = dict(GOOD)
        tree["gizmo/thing.cpp"] = '#include "core/app/app.h"\n'
        self.assertFails(tree, "gizmo/thing.cpp:1", "not in the layers")

    def test_the_build_order_agrees_with_the_layers(self):
        tree = dict(GOOD)
        tree["CMakeLists.txt"] = "foreach(dir engine data core play app)\nendforeach()\n"
        self.assertFails(tree, "CMakeLists.txt", "'core' is built after a higher layer")

    def test_this_tree_keeps_the_layers(self):
        done = subprocess.run([sys.executable, SCRIPT, ROOT], capture_output=True, text=True)
        self.assertEqual(done.returncode, 0, done.stderr)


if __name__ == "__main__":
    unittest.main()
