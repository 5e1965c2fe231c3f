// The running title's message texts: game initialisation on the sample data
// root loads them in the console's language, and a fixed step reloads them
// once another language is asked for.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/text/message_texts.h"
#include "game/data/data_params.h"
#include "game/flow/flow_services.h"
#include "game/flow/frame.h"
#include "game/flow/game_main.h"
#include "game/flow/game_object.h"
#include "init/host_connections.h"
#include "init/title_start.h"
#include "kiln/kernel/xconfig.h"
#include "platform/system/platform_services.h"
#include "platform/system/service_registry.h"
#include "support/temp_dir.h"
#include "support/title_run.h"
#include "support/source_dir.h"
#include "ui/toolkit/ui_toolkit.h"

namespace vantor {
namespace {

TEST(TitleTexts, GameInitialisationReadsTheSampleFilesInTheConsoleLanguage) {
  const test::TempDir user;
  kiln::kernel::SetConsoleLanguage(1);  // English
  ASSERT_TRUE(test::title_start(user.path()));
  EXPECT_EQ(text_language_get(), 0);
  EXPECT_STREQ(get_message_text(360), "THE CONTROLLER WAS DISCONNECTED.");
  EXPECT_STREQ(get_message_text(411), "PLAYER 2");  // names keep their case, written in capitals

  kiln::kernel::SetConsoleLanguage(3);  // German
  text_language_requested = language_index_get();
  (void)run_frame();
  EXPECT_EQ(text_language_get(), 3);
  EXPECT_STREQ(get_message_text(360), "DER CONTROLLER WURDE GETRENNT.");
  EXPECT_STREQ(get_message_text(411), "SPIELER 2");
  EXPECT_STREQ(get_message_text(183), "SPEICHERN. BITTE DAS SPIEL NICHT SCHLIEẞEN.");

  game_shutdown();
  test::title_end();
  kiln::kernel::SetConsoleLanguage(kiln::kernel::kDefaultConsoleLanguage);
  message_texts_reset();
}

}  // namespace
}  // namespace vantor
