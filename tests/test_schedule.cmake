# The longest tests' seconds, so that ctest starts them first in a build
# folder without timings of its own (afterwards it keeps its own). Tests of
# an executable that was not built are not listed.
set(vantor_test_costs
  TitleOnlineMatch.TwoTitleProcessesPlayOneTeamMatchAndQuitCleanly 150
  TitleOnlineMatch.AHostKilledMidMatchIsSeenByTheJoinerWithinTheDeadline 70
  TitleOnlineMatch.AJoinWithNoHostSaysNoGameWasFoundAndGoesBack 25
  TitleOnlineRecords.TheRankingListsTheServicesRowsAndANewBestReachesTheBoard 18
  TitleOnlineTwo.TheHostsCountdownStartsTheSameMatchInBothProcesses 35
  TitleOnlineTwo.AJoinerFromAnotherProcessMeetsTheHostInItsLobbyAndIsSeenToDepart 11
  TitleOnlineTwo.TheOwnerLeavingEndsTheSessionOnTheOtherSide 10
  TitleRecordsScreens.TheRankingFromTheLevelRecordsPagesItsTopRecordsDownAndBackUp 10
  TitleOnlineLobby.PadsHostASessionThroughTheConnectionAndTheKindChoice 8
  TitleRecordsScreens.TheGridsRecordsButtonOpensTheLevelRecordsWhichListTheBoard 7
  TitleGridRecords.AFriendsProgressDocumentPutsTheirRecordsOnTheGrid 6
  RenderWorkersThreads.EveryTaskRunsOncePerPhaseAndTheMeshMatchesTheInlinePass 15
  PlayFieldMeshThreads.TheWorkersAndTheInlinePassesWriteTheSameStreams 4
  HttpClient.MalformedRepliesFailWithinTheTimeOutAndSayWhy 5
  TitleCaptureTest.ThePadCarriesTheParticipantIntoTheZoneUntilItsSideOwnsIt 4
  TitleSoundTest.TheTracksSoundInTheMenuAndInPlayAndPauseHoldsTheGamesSounds 3
  TitleMusicTest.TheFrontEndsThemeTurnsToThePlaysAtTheStartOfPlayAndBackToTheFrontEndsAfterIt 46
  TitleSettingsRestart.EverySettingIsKeptAfterARestartAndTheVolumesAreHeardInPlay 26
  TitleBootTest.TheDirectStartLoadsAgainWhenItsLoadFoundTheSchedulerBusy 5
)
list(LENGTH vantor_test_costs vantor_n)
math(EXPR vantor_last "${vantor_n} - 1")
foreach(i RANGE 0 ${vantor_last} 2)
  math(EXPR j "${i} + 1")
  list(GET vantor_test_costs ${i} name)
  list(GET vantor_test_costs ${j} cost)
  set_tests_properties(${name} PROPERTIES COST ${cost})
endforeach()
# The online runs of title processes (label slow): the match takes minutes,
# the others end within seconds of their event.
set_tests_properties(
  TitleOnlineMatch.TwoTitleProcessesPlayOneTeamMatchAndQuitCleanly
  TitleOnlineMatch.AHostKilledMidMatchIsSeenByTheJoinerWithinTheDeadline
  TitleOnlineMatch.AJoinWithNoHostSaysNoGameWasFoundAndGoesBack
  PROPERTIES LABELS slow)
# These run a second title process of their own.
set_tests_properties(
  TitleOnlineMatch.TwoTitleProcessesPlayOneTeamMatchAndQuitCleanly
  TitleOnlineMatch.AHostKilledMidMatchIsSeenByTheJoinerWithinTheDeadline
  TitleOnlineTwo.TheHostsCountdownStartsTheSameMatchInBothProcesses
  TitleOnlineTwo.AJoinerFromAnotherProcessMeetsTheHostInItsLobbyAndIsSeenToDepart
  TitleOnlineTwo.TheOwnerLeavingEndsTheSessionOnTheOtherSide
  PROPERTIES PROCESSORS 4)
