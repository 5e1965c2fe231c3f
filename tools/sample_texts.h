// The language text files of the sample game data: a heading of the five
// language names and one row per message key, written as the text-file
// reader reads them.
#pragma once

#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "core/text/text_constants.h"
#include "tools/sample_hints.h"
#include "tools/sample_online_texts.h"
#include "tools/sample_scripts.h"

namespace vantor::tools {

// Builds the sample's language text files in memory and turns any one of them into the
// comma-separated bytes that go on disk. sample_text_files fills three TextFile values, each a
// table of message keys with one text per language, and text_file_bytes writes such a table out
// line by line, passing each key, heading and text through text_field for quoting. Columns are
// tied together by position alone: the nth value of a row belongs to the nth heading, and nothing
// checks that the counts agree. The fixed rows list their texts as English, French, Italian,
// German, Spanish, so language_names has to keep that order. No state is shared between calls;
// each call builds its tables afresh.
struct TextRow {
  // The key as plain text. It is escaped only when the row is written, so a key must not be quoted
  // or escaped here, or the quotes would be doubled in the output.
  std::string key;
  // Unescaped texts, in the order of the file's headings. A text that is the same in two languages
  // still has to be given twice: with one left out, the later texts would move one column to the
  // left and show under the wrong language.
  std::vector<std::string> values;  // one per heading
};

// One table before it is turned into bytes. text_file_bytes reads the headings and the rows but
// not the name, so a caller that stores the file has to take the path from here itself.
struct TextFile {
  std::string name;  // relative to the game data root
  // The language columns only. The heading of the key column is not in this list, because
  // text_file_bytes writes it itself; adding it here would shift every language by one column.
  std::vector<std::string> headings;
  // Written in the order they stand here, with no sorting and no check for a repeated key. Whoever
  // adds a row has to see to it that the key is new.
  std::vector<TextRow> rows;
};

// One field as the file holds it: quotes doubled and line breaks written as
// their escape; quoted when it holds a separator or a quote.
inline std::string text_field(const std::string& value) {
  // Gathers the escaped text without its outer quotes. Those can only be added at the end, since
  // the character that makes them necessary may be the last one of the value.
  std::string out;
  // Once set, this stays set for the rest of the value: a single comma or quote anywhere is enough
  // to have the whole field wrapped.
  bool quote = false;
  // Goes byte by byte, which is sound for accented letters too: in UTF-8 the bytes of such a
  // letter are all 0x80 or above, so none of them can be mistaken for a quote, a comma or a line
  // break.
  for (const char c : value) {
    // Quotes are dealt with first because they need both measures, the doubling and the wrapping.
    // A comma needs only the wrapping, and a line break needs neither because its escape holds no
    // special character.
    if (c == '"') {
      // Two quote characters stand for one inside a quoted field. With a single one, a reader
      // would take the quote in the middle of a text for the end of the field.
      out += "\"\"";
      // A doubled quote only has its meaning inside a quoted field, so the wrapping must go with
      // it. The English CONTENT_DAMAGED_TEXT, which has quotes around its %s and no comma, comes
      // out as "The content ""%s"" is damaged and cannot be used." with the outer quotes included.
      quote = true;
    } else if (c == '\n') {
      // Writes two characters, a backslash and the letter n, in place of the one line break. Each
      // row thus stays on a single line of the file, and the only real line breaks are the ones
      // text_file_bytes puts at the ends of lines.
      out += "\\n";
    } else {
      // The comma itself is kept as it is and copied by the next statement like any other
      // character; only the wrapping is switched on. "Loading, please wait..." therefore gains
      // outer quotes and nothing else.
      if (c == ',') quote = true;
      // Every other character passes through untouched, spaces at the ends included. The
      // DEFAULT_PLAYER_NAME texts rely on this, since each of them ends in a space that has to
      // reach the file.
      out += c;
    }
  }
  // A value without a comma or a quote is returned bare, so "Play" stays Play, and "Le plus
  // rapide" needs no quotes for its spaces. An empty value gives an empty string, which leaves two
  // separators side by side, or a separator at the end of the line, and so still counts as a
  // column.
  return quote ? "\"" + out + "\"" : out;
}

// Lays the table out as one heading line and then one line per row. With the headings A and B and
// one row K holding the texts x and "y, z", the result is the line KEY,A,B followed by the line
// K,x,"y, z", each closed by a line break. The file's name does not appear in the result.
inline std::string text_file_bytes(const TextFile& file) {
  // The first column's heading is fixed here. Because it is always present, each language can be
  // written with its comma in front, and the loops need no special case for the first or the last
  // column.
  std::string out = "KEY";
  // The headings go through the same escaping as the texts, so a language name with a comma in it
  // would still make one column.
  for (const auto& h : file.headings) out += "," + text_field(h);
  // Ends the heading line even when there are no rows, so an empty table gives just that one line.
  out += "\n";
  // Keeps the order in which the rows were added, which makes the output the same for the same
  // table on every call.
  for (const auto& row : file.rows) {
    // The key has no comma in front of it, as it opens the line; it is escaped like a text because
    // it shares the line with the other fields.
    out += text_field(row.key);
    // Runs over the row's own values, not over the headings. A row with four texts under five
    // headings gives a line that is one field short, and a sixth text gives a field without a
    // heading; neither is padded, cut or reported, so rows must be complete when they are built.
    for (const auto& v : row.values) out += "," + text_field(v);
    // Every row is closed this way, the last one too, so the file ends with a line break and the
    // output of a further row could simply be appended.
    out += "\n";
  }
  // The whole file as one string of bytes, starting directly with the heading line. The texts'
  // accented letters are passed on in whatever encoding the string literals have, with no
  // conversion.
  return out;
}

// The sample's three files, in the order the message table reads them. Every
// key of default_message_keys has a row in one of them.
inline std::vector<TextFile> sample_text_files() {
  // Copies the language names into one list that all three files take as their headings, so that
  // their columns cannot differ from each other. Its size also sets how many copies the hint rows
  // below make of their single text.
  const std::vector<std::string> headings(std::begin(language_names), std::end(language_names));
  // The file starts with its headings and no rows. The table takes its own copy of the headings,
  // so the list stays usable for the other two files.
  TextFile gui{kTextFileFirst, headings, {}};
  // This is an assignment and replaces whatever the list held, so it has to come before all the
  // calls that append. Moved further down, it would drop the rows added up to that point.
  gui.rows = {
      {"CONTROLLER_MISSING",
       {"The controller was disconnected.", "La manette a été déconnectée.", "Il controller è stato scollegato.",
        "Der Controller wurde getrennt.", "El mando se ha desconectado."}},
      {"CONTROLLER_MISSING_OTHER",
       {"Reconnect the controller or press A to go on without it.",
        "Reconnectez la manette ou appuyez sur A pour continuer sans elle.",
        "Ricollega il controller o premi A per continuare senza.",
        "Controller wieder anschließen oder A drücken, um ohne ihn fortzufahren.",
        "Vuelve a conectar el mando o pulsa A para seguir sin él."}},
      {"CONTROLLER_MISSING_PRIMARY",
       {"Reconnect the controller to continue.", "Reconnectez la manette pour continuer.",
        "Ricollega il controller per continuare.", "Controller wieder anschließen, um fortzufahren.",
        "Vuelve a conectar el mando para continuar."}},
  };
  // The two-column label table's ten labels: the assignments list and the
  // controls page name their lines by them.
  const char* slot_label[5] = {"Slot %d", "Emplacement %d", "Posto %d", "Platz %d", "Ranura %d"};
  // Counts from 1 to 10 inclusive, and the number goes into both the key and the text without
  // leading zeros. The keys therefore run from SLOT_LABEL_1 to SLOT_LABEL_10.
  for (int n = 1; n <= 10; ++n) {
    // The key is complete here and the texts start out empty; the inner loop adds one per
    // language. For n = 3 the key is SLOT_LABEL_3 and the finished texts are "Slot 3",
    // "Emplacement 3", "Posto 3", "Platz 3" and "Ranura 3".
    TextRow label{"SLOT_LABEL_" + std::to_string(n), {}};
    // The index picks the format and, through the order of the appends, the column. slot_label has
    // five formats, so kLanguageCount must not be above 5, as the loop would then read past the
    // array; adding a language means adding a format here as well.
    for (int l = 0; l < kLanguageCount; ++l) {
      // Ample room for what is written: the longest label, "Emplacement 10", takes 14 characters
      // and the closing zero.
      char buffer[64];
      // Each format holds exactly one %d and gets one int. A format changed to hold a second
      // placeholder would read an argument that is not passed. The size given to snprintf keeps a
      // longer text from running over the buffer: it would be cut short and still be closed with a
      // zero.
      std::snprintf(buffer, sizeof buffer, slot_label[l], n);
      // The text is copied out of the buffer into a string of its own, up to the closing zero,
      // which is why the next language can write to a fresh buffer without harming this one.
      label.values.push_back(buffer);
    }
    // Added only when all its texts are in. The list keeps a copy, so a text appended to the label
    // after this point would not reach the file.
    gui.rows.push_back(label);
  }
  // The match awards that label the players' rows after a team match.
  gui.rows.push_back({"award_sharpest", {"Sharpest", "Le plus précis", "Il più preciso", "Treffsicherste", "El más certero"}});
  // The award keys are written in small letters, unlike the capital keys used for most of the
  // other messages. The key goes into the file exactly as spelled here, so the spelling has to
  // match the name the award is looked up by.
  gui.rows.push_back({"award_gentlest", {"Gentlest", "Le plus doux", "Il più gentile", "Sanfteste", "El más suave"}});
  gui.rows.push_back({"award_busiest", {"Busiest", "Le plus actif", "Il più attivo", "Fleißigste", "El más activo"}});
  // The award keys describe the award in English, while the texts are free to paraphrase: the
  // French here says "Le plus calme". Changing a wording touches the text only, and the key must
  // stay as it is.
  gui.rows.push_back({"award_idlest", {"Idlest", "Le plus calme", "Il più calmo", "Ruhigste", "El más tranquilo"}});
  gui.rows.push_back({"award_hunter", {"Hunter", "Chasseur", "Cacciatore", "Jäger", "Cazador"}});
  gui.rows.push_back({"award_pacifist", {"Pacifist", "Pacifiste", "Pacifista", "Pazifist", "Pacifista"}});
  // The words of a text may be split by spaces without any quoting. This row comes out as
  // award_fastest,Fastest,Le plus rapide,Il più veloce,Schnellste,El más rápido.
  gui.rows.push_back({"award_fastest", {"Fastest", "Le plus rapide", "Il più veloce", "Schnellste", "El más rápido"}});
  gui.rows.push_back({"award_slowest", {"Slowest", "Le plus lent", "Il più lento", "Langsamste", "El más lento"}});
  // ENTRY_NAME_4 in the second file carries the same five words. They are separate rows under
  // separate keys, so a change to one does not reach the other.
  gui.rows.push_back({"award_keeper", {"Keeper", "Gardien", "Custode", "Hüter", "Guardián"}});
  gui.rows.push_back({"award_gatherer", {"Gatherer", "Collecteur", "Raccoglitore", "Sammler", "Recolector"}});
  // Here the key and the English text do not match word for word: the row for award_winner reads
  // "Top scorer". Searching the tables by the displayed words will not lead to the key.
  gui.rows.push_back({"award_winner", {"Top scorer", "Meilleur score", "Miglior punteggio", "Bester Punktesammler",
                                       "Máximo anotador"}});
  // The last of the twelve award rows. Like the winner's row, it has an English text, "Team
  // player", that cannot be worked out from the key.
  gui.rows.push_back({"award_taking_part", {"Team player", "Équipier", "Gioco di squadra", "Teamplayer",
                                            "Jugador de equipo"}});
  // The pages' button hint, the wait rows' cancel button and the info label.
  gui.rows.push_back({"PAGE_HINT", {"~<A> Select   ~<B> Back", "~<A> Choisir   ~<B> Retour",
                                    "~<A> Scegli   ~<B> Indietro", "~<A> Wählen   ~<B> Zurück",
                                    "~<A> Elegir   ~<B> Atrás"}});
  // The footer's two counts: the player's points and the table's awards.
  gui.rows.push_back({"FOOTER_POINTS", {"Points", "Points", "Punti", "Punkte", "Puntos"}});
  // The same five words appear again under ITEM_BADGE_LABEL in the screens' list below. A new
  // wording for awards has to be made in both places to keep the screens consistent.
  gui.rows.push_back({"FOOTER_AWARDS", {"Awards", "Récompenses", "Premi", "Auszeichnungen", "Premios"}});
  // The verb "cancel" is stored apart from the similar "Back" texts, DIALOG_BACK, DIALOG_CLOSE and
  // SLOT_LIST_LEAVE in the second file, so that each button can be reworded without changing the
  // others.
  gui.rows.push_back({"BUTTON_CANCEL", {"Cancel", "Annuler", "Annulla", "Abbrechen", "Cancelar"}});
  // The English, Italian and German texts are equal but are all spelled out. There is no falling
  // back to another column in the table, so a language without a text of its own would take the
  // text of the next one.
  gui.rows.push_back({"INFO_LABEL", {"Info", "Infos", "Info", "Info", "Información"}});
  // The page titles the panel host's header shows: the main menu's, the
  // item grid's and the item play page's (their actions' title messages).
  gui.rows.push_back({"PAGE_TITLE_MAIN_MENU", {"Main menu", "Menu principal", "Menu principale", "Hauptmenü",
                                               "Menú principal"}});
  // SLOT_DIALOG_TITLE in the second file has the same five texts. The page title and the dialog
  // title are independent rows and have to be edited together if they are to stay alike.
  gui.rows.push_back({"PAGE_TITLE_SLOT_LIST", {"Assignments", "Attributions", "Assegnazioni", "Belegung",
                                               "Asignaciones"}});
  // Singular, for the page of one item; the next row is the plural one for the list of them. The
  // two keys differ by little, so take care which one a change is meant for.
  gui.rows.push_back({"PAGE_TITLE_ITEM_PLAY", {"Item", "Objet", "Oggetto", "Objekt", "Objeto"}});
  // ITEM_SHOP_TITLE in the second file reads the same except in German, where it has "Gegenstände"
  // and this row has "Objekte". The two are therefore not interchangeable.
  gui.rows.push_back({"PAGE_TITLE_ITEMS", {"Items", "Objets", "Oggetti", "Objekte", "Objetos"}});
  // The pages after a play, the rankings, the saved-game notices and the
  // players of an online game.
  gui.rows.push_back({"PAGE_TITLE_SUMMARY", {"Summary", "Résumé", "Riepilogo", "Übersicht", "Resumen"}});
  // Kept apart from PAGE_TITLE_SUMMARY, whose page has its own title; the German texts,
  // "Ergebnisse" and "Übersicht", show the difference between the two.
  gui.rows.push_back({"PAGE_TITLE_RESULTS", {"Results", "Résultats", "Risultati", "Ergebnisse", "Resultados"}});
  // CONTINUE_SCORE in the second file holds the same five texts for the continue offer. Neither
  // row refers to the other, so a new wording has to be entered twice.
  gui.rows.push_back({"PAGE_TITLE_CLIMB", {"Your score", "Votre score", "Il tuo punteggio", "Deine Punkte",
                                           "Tu puntuación"}});
  // Repeats the texts of RANKING_CAPTION from the screens' list below, once as the title of a page
  // and once as a caption. A change of term should cover both rows, and RANKING_OPEN too, whose
  // texts contain the same word.
  gui.rows.push_back({"PAGE_TITLE_RANKINGS", {"Rankings", "Classement", "Classifica", "Rangliste", "Clasificación"}});
  // PROFILE_ERROR_TITLE and PROFILE_NOTICE_TITLE in the second file carry these same five texts.
  // The three headings are separate rows, so a new term for the saved game has to be entered in
  // each.
  gui.rows.push_back({"PAGE_TITLE_SAVED_GAME", {"Saved game", "Sauvegarde", "Salvataggio", "Spielstand",
                                                "Partida guardada"}});
  // The last title written out by hand. The rows that follow it come from the two hint tables, so
  // their number depends on those tables and not on this function.
  gui.rows.push_back({"PAGE_TITLE_PLAYERS", {"Players", "Joueurs", "Giocatori", "Spieler", "Jugadores"}});
  // The hint notice's texts (English in every column).
  for (const SampleHint& h : kSampleFirstHints) gui.rows.push_back({h.key, std::vector<std::string>(headings.size(), h.text)});
  // Same treatment as the first hints, and added after them. The vector is built from a count and
  // a text, so with five headings the one text is stored five times; this gives the row its full
  // number of columns even though there is no translation.
  for (const SampleHint& h : kSampleSecondHints) gui.rows.push_back({h.key, std::vector<std::string>(headings.size(), h.text)});
  // Held in a list of its own because the file already has rows and assigning a second list to it
  // would erase them. Some keys are constants or calls from the sample's scripts, such as
  // kSampleItemName and sample_mode_item_name(0) to (7): renaming an item there changes its key
  // here, and the displayed name stays. Texts with a %s, like ITEM_UNLOCKED_TEXT, need the same
  // number of them in each language, as one argument list serves all five.
  const std::vector<TextRow> screens = {
      // The main menu's entries.
      {"MAIN_MENU_PLAY", {"Play", "Jouer", "Gioca", "Spielen", "Jugar"}},
      {"MAIN_MENU_CHALLENGE", {"Challenge", "Défi", "Sfida", "Herausforderung", "Desafío"}},
      {"MAIN_MENU_RECORDS", {"Records", "Records", "Record", "Rekorde", "Récords"}},
      {"MAIN_MENU_ONLINE", {"Online", "En ligne", "Online", "Online", "En línea"}},
      {"MAIN_MENU_OPTIONS", {"Options", "Options", "Opzioni", "Optionen", "Opciones"}},
      {"MAIN_MENU_ACHIEVEMENTS", {"Achievements", "Succès", "Obiettivi", "Erfolge", "Logros"}},
      {"MAIN_MENU_EXTRAS", {"Extras", "Bonus", "Extra", "Extras", "Extras"}},
      {"MAIN_MENU_EXIT", {"Exit", "Quitter", "Esci", "Beenden", "Salir"}},
      {"MAIN_MENU_CREDITS", {"Credits", "Crédits", "Riconoscimenti", "Mitwirkende", "Créditos"}},
      // The volume screen's two sliders.
      {"VOLUME_MUSIC", {"Music", "Musique", "Musica", "Musik", "Música"}},
      {"VOLUME_EFFECTS", {"Effects", "Effets", "Effetti", "Effekte", "Efectos"}},
      // The pause menu, the prompts of its confirmations, and the item screens.
      {"PAUSE_TITLE", {"Paused", "Pause", "Pausa", "Pause", "Pausa"}},
      {"PAUSE_RESUME", {"Resume", "Reprendre", "Riprendi", "Fortsetzen", "Reanudar"}},
      {"PAUSE_OPTIONS", {"Options", "Options", "Opzioni", "Optionen", "Opciones"}},
      {"PAUSE_RESTART", {"Restart", "Recommencer", "Ricomincia", "Neu starten", "Reiniciar"}},
      {"PAUSE_QUIT", {"Quit", "Abandonner", "Abbandona", "Aufgeben", "Abandonar"}},
      {"PROMPT_YES", {"Yes", "Oui", "Sì", "Ja", "Sí"}},
      {"PROMPT_NO", {"No", "Non", "No", "Nein", "No"}},
      {"ITEM_PLAY_START", {"Continue", "Continuer", "Continua", "Weiter", "Continuar"}},
      {"ITEM_TARGET", {"Target", "Objectif", "Obiettivo", "Ziel", "Objetivo"}},
      {"ITEM_BADGE_LABEL", {"Awards", "Récompenses", "Premi", "Auszeichnungen", "Premios"}},
      {"ITEM_UNLOCKED_TITLE", {"New level open", "Nouveau niveau ouvert", "Nuovo livello aperto", "Neue Stufe offen",
                               "Nuevo nivel abierto"}},
      {"ITEM_UNLOCKED_TEXT", {"%s can now be played.", "%s peut maintenant être joué.", "Ora si può giocare a %s.",
                              "%s kann jetzt gespielt werden.", "Ya se puede jugar a %s."}},
      {"ITEM_KIND_LABEL", {"Mode:", "Mode :", "Modalità:", "Modus:", "Modo:"}},
      {"ITEM_KIND_SURVIVAL", {"Survival", "Survie", "Sopravvivenza", "Überleben", "Supervivencia"}},
      {"ITEM_KIND_ENDLESS", {"Endless", "Sans fin", "Senza fine", "Endlos", "Sin fin"}},
      {"ITEM_KIND_TIMED", {"Timed", "Chrono", "A tempo", "Auf Zeit", "Contrarreloj"}},
      {"ITEM_KIND_FREE", {"Free play", "Jeu libre", "Gioco libero", "Freies Spiel", "Juego libre"}},
      {"ITEM_KIND_OBJECTIVE", {"Objective", "Objectif", "Obiettivo", "Auftrag", "Misión"}},
      {"ITEM_KIND_SHOTS", {"Limited shots", "Tirs comptés", "Colpi contati", "Begrenzte Schüsse",
                           "Disparos contados"}},
      {"ITEM_KIND_BEST", {"Best count", "Meilleur compte", "Conteggio migliore", "Bestzahl", "Mejor cuenta"}},
      {"ITEM_KIND_TEAMS", {"Teams", "Équipes", "Squadre", "Teams", "Equipos"}},
      {"RANKING_CAPTION", {"Rankings", "Classement", "Classifica", "Rangliste", "Clasificación"}},
      {"RANKING_OPEN",
       {"View rankings", "Voir le classement", "Vedi la classifica", "Rangliste ansehen", "Ver la clasificación"}},
      {"RANKING_SIGNED_OUT",
       {"Sign in to see the rankings.", "Connectez-vous pour voir le classement.",
        "Accedi per vedere la classifica.", "Melde dich an, um die Rangliste zu sehen.",
        "Inicia sesión para ver la clasificación."}},
      {"SIGN_IN", {"Sign in", "Se connecter", "Accedi", "Anmelden", "Iniciar sesión"}},
      // The after-play screens.
      {"RESULT_COUNT", {"Kills", "Éliminations", "Eliminazioni", "Abschüsse", "Eliminaciones"}},
      {"RESULT_LEAVE", {"Continue", "Continuer", "Continua", "Weiter", "Continuar"}},
      {"RESULT_TOTAL", {"Total", "Total", "Totale", "Gesamt", "Total"}},
      {"RESULT_SCORE", {"Score", "Score", "Punteggio", "Punkte", "Puntuación"}},
      {"RESULT_NEW_BEST", {"New best", "Nouveau record", "Nuovo record", "Neuer Rekord", "Nuevo récord"}},
      {"RESULT_PLAY_AGAIN", {"Play again", "Rejouer", "Gioca ancora", "Nochmal", "Jugar otra vez"}},
      {"RESULT_AWARDS_EARNED",
       {"Awards earned", "Récompenses gagnées", "Premi ottenuti", "Auszeichnungen erhalten", "Premios ganados"}},
      {"RESULT_NO_AWARD", {"No award this time", "Aucune récompense", "Nessun premio", "Keine Auszeichnung",
                           "Sin premio"}},
      {"SUMMARY_SCORE", {"Score", "Score", "Punteggio", "Punkte", "Puntuación"}},
      {"RESULT_PLAIN_TEXT", {"Play again to earn more awards.", "Rejouez pour gagner plus de récompenses.",
                             "Gioca ancora per altri premi.", "Spiel nochmal für mehr Auszeichnungen.",
                             "Juega otra vez para ganar más premios."}},
      {"RESULT_PLAYS_LEFT", {"Plays left", "Parties restantes", "Partite rimaste", "Verbleibende Spiele",
                             "Partidas restantes"}},
      {"RANKING_VIEW_FRIENDS", {"Friends", "Amis", "Amici", "Freunde", "Amigos"}},
      {"RANKING_VIEW_TOP", {"Top ranks", "Meilleurs", "Migliori", "Bestenliste", "Mejores"}},
      {"RANKING_VIEW_NEARBY", {"Around you", "Autour de vous", "Vicino a te", "Um dich herum", "Cerca de ti"}},
      {"RANKING_PAGE_UP", {"LB: previous page", "LB : page précédente", "LB: pagina precedente",
                           "LB: vorherige Seite", "LB: página anterior"}},
      {"RANKING_PAGE_DOWN", {"RB: next page", "RB : page suivante", "RB: pagina successiva", "RB: nächste Seite",
                             "RB: página siguiente"}},
      {"RANKING_VIEW_SWITCH", {"Change view", "Changer de vue", "Cambia vista", "Ansicht wechseln", "Cambiar vista"}},
      {"LEVEL_PROGRESS_LEVEL", {"Level", "Niveau", "Livello", "Stufe", "Nivel"}},
      {"LEVEL_PROGRESS_POINTS", {"Level", "Niveau", "Livello", "Stufe", "Nivel"}},
      {"LEVEL_PROGRESS_UNIT", {"points", "points", "punti", "Punkte", "puntos"}},
      {"OUTCOME_WON", {"Your team wins!", "Votre équipe gagne !", "La tua squadra vince!", "Dein Team gewinnt!",
                       "¡Tu equipo gana!"}},
      {"OUTCOME_LOST", {"The other team wins", "L'autre équipe gagne", "Vince l'altra squadra",
                        "Das andere Team gewinnt", "Gana el otro equipo"}},
      {"OUTCOME_DRAW", {"A draw", "Égalité", "Pareggio", "Unentschieden", "Empate"}},
      // The sample item's name is its own key.
      {kSampleItemName, {"Sample play", "Partie d'essai", "Partita di prova", "Probespiel", "Partida de prueba"}},
      {kSampleLevelNames[1], {"Box play", "Partie du cube", "Partita del cubo", "Würfelspiel", "Partida del cubo"}},
      {kSampleLevelNames[2],
       {"Diamond play", "Partie du diamant", "Partita del diamante", "Diamantspiel", "Partida del diamante"}},
      {kSampleLevelNames[3], {"Disc play", "Partie du disque", "Partita del disco", "Scheibenspiel", "Partida del disco"}},
      {kSampleCaptureItemName,
       {"Capture play", "Partie de capture", "Partita di conquista", "Eroberungsspiel", "Partida de captura"}},
      // The names of the game modes' items, the team match and the grid's
      // further plays.
      {sample_mode_item_name(0), {"Last stand", "Dernier carré", "Ultima difesa", "Letztes Gefecht", "Última defensa"}},
      {sample_mode_item_name(1), {"No end", "Sans fin", "Senza fine", "Ohne Ende", "Sin final"}},
      {sample_mode_item_name(2), {"Against the clock", "Contre la montre", "Contro il tempo", "Gegen die Uhr",
                                  "Contra el reloj"}},
      {sample_mode_item_name(3), {"Free roam", "Balade libre", "Giro libero", "Freier Lauf", "Paseo libre"}},
      {sample_mode_item_name(4), {"The objective", "La mission", "La missione", "Der Auftrag", "La misión"}},
      {sample_mode_item_name(5), {"Twenty shots", "Vingt tirs", "Venti colpi", "Zwanzig Schüsse", "Veinte disparos"}},
      {sample_mode_item_name(6), {"Best count", "Meilleur compte", "Conteggio migliore", "Bestzahl", "Mejor cuenta"}},
      {sample_mode_item_name(7), {"Two teams", "Deux équipes", "Due squadre", "Zwei Teams", "Dos equipos"}},
      {kSampleTeamItemName, {"Team match", "Match par équipes", "Partita a squadre", "Teamspiel", "Partido por equipos"}},
      {kSamplePatternItemName, {"Patterns", "Motifs", "Schemi", "Muster", "Patrones"}},
      {kSampleSeekersItemName, {"Seekers", "Chasseurs", "Cacciatori", "Jäger", "Cazadores"}},
      {kSampleCrowdItemName, {"Crowd waves", "Vagues de foule", "Onde di folla", "Wellen im Gedränge",
                              "Olas de multitud"}},
      {kSampleGuardsItemName, {"The guards", "Les gardes", "Le guardie", "Die Wachen", "Los guardias"}},
      {kSampleSpawnerItemName, {"Spawners", "Générateurs", "Generatori", "Erzeuger", "Generadores"}},
      {kSampleHeldItemName, {"Prepared start", "Départ préparé", "Partenza preparata", "Vorbereiteter Start",
                             "Salida preparada"}},
  };
  // Appends copies behind the rows already there and leaves their order alone. Quoting is decided
  // per field, not per row: in RANKING_SIGNED_OUT only the German "Melde dich an, um die Rangliste
  // zu sehen." has a comma, so it alone is written in quotes while its four neighbours stay bare.
  gui.rows.insert(gui.rows.end(), screens.begin(), screens.end());
  // What a locked item of a level path says opens it: passing the item
  // before it.
  gui.rows.push_back({"ITEM_OPENS_AFTER",
                      {"Pass %s to open it.", "Réussissez %s pour l'ouvrir.", "Supera %s per aprirlo.",
                       "Schaffe %s, um es zu öffnen.", "Supera %s para abrirlo."}});
  // The description the grid's first levels share, and the hints of its
  // further levels.
  gui.rows.push_back({"LEVEL_DESCRIPTION",
                      {"Clear the field before the time runs out.", "Videz le terrain avant la fin du temps.",
                       "Libera il campo prima che scada il tempo.", "Räume das Feld, bevor die Zeit abläuft.",
                       "Despeja el campo antes de que se acabe el tiempo."}});
  // LEVEL_HINT_MODE_0 to LEVEL_HINT_MODE_7 follow the numbering of sample_mode_item_name: number 5
  // is named "Twenty shots" above, and its hint here speaks of twenty shots. Numbers in these
  // texts are written as words and are not taken from any setting, so another shot count means
  // editing ten texts, five names and five hints. A new mode needs both a name row and a hint row.
  const std::vector<TextRow> hints = {
      {"LEVEL_HINT_MODE_0",
       {"Stay alive: the round ends when your last life is gone.",
        "Restez en vie : la manche s'arrête quand votre dernière vie est perdue.",
        "Resta vivo: il turno finisce quando perdi l'ultima vita.",
        "Bleib am Leben: die Runde endet mit deinem letzten Leben.",
        "Sigue con vida: la ronda acaba cuando pierdes la última vida."}},
      {"LEVEL_HINT_MODE_1",
       {"You come back after every fall; the round ends on time.",
        "Vous revenez après chaque chute ; la manche s'arrête à l'heure.",
        "Torni dopo ogni caduta; il turno finisce allo scadere.",
        "Nach jedem Sturz kommst du zurück; die Runde endet nach Zeit.",
        "Vuelves tras cada caída; la ronda acaba a su hora."}},
      {"LEVEL_HINT_MODE_2",
       {"Score what you can before the clock runs out.", "Marquez le plus possible avant la fin du chrono.",
        "Fai più punti che puoi prima che scada il tempo.", "Hol so viele Punkte wie möglich, bevor die Uhr abläuft.",
        "Suma todo lo que puedas antes de que se acabe el tiempo."}},
      {"LEVEL_HINT_MODE_3",
       {"Roam the field freely until time is called.", "Parcourez le terrain librement jusqu'à la fin.",
        "Esplora il campo liberamente fino alla fine.", "Zieh frei über das Feld, bis die Zeit um ist.",
        "Recorre el campo libremente hasta el final."}},
      {"LEVEL_HINT_MODE_4",
       {"Bring down the marked target to complete the objective.",
        "Abattez la cible marquée pour remplir la mission.", "Abbatti il bersaglio segnato per compiere la missione.",
        "Schalte das markierte Ziel aus, um den Auftrag zu erfüllen.",
        "Derriba el objetivo marcado para cumplir la misión."}},
      {"LEVEL_HINT_MODE_5",
       {"You have twenty shots: the round ends with your first one in flight.",
        "Vous avez vingt tirs : la manche s'arrête dès le premier en vol.",
        "Hai venti colpi: il turno finisce col primo in volo.",
        "Du hast zwanzig Schüsse: die Runde endet, sobald der erste fliegt.",
        "Tienes veinte disparos: la ronda acaba con el primero en el aire."}},
      {"LEVEL_HINT_MODE_6",
       {"Reach the best count, or hold out as long as you can.",
        "Atteignez le meilleur compte, ou tenez le plus longtemps possible.",
        "Raggiungi il conteggio migliore, o resisti più che puoi.",
        "Erreiche die Bestzahl oder halte so lange durch wie möglich.",
        "Alcanza la mejor cuenta o aguanta todo lo que puedas."}},
      {"LEVEL_HINT_MODE_7",
       {"Two teams share the field; the higher total wins on time.",
        "Deux équipes se partagent le terrain ; le meilleur total gagne à la fin.",
        "Due squadre si dividono il campo; vince il totale più alto.",
        "Zwei Teams teilen sich das Feld; die höhere Summe gewinnt nach Zeit.",
        "Dos equipos comparten el campo; gana el total más alto."}},
      {"LEVEL_HINT_TEAM",
       {"Two teams contest the zone; the team with the higher total wins.",
        "Deux équipes se disputent la zone ; l'équipe au meilleur total gagne.",
        "Due squadre si contendono la zona; vince quella col totale più alto.",
        "Zwei Teams kämpfen um die Zone; das Team mit der höheren Summe gewinnt.",
        "Dos equipos se disputan la zona; gana el de mayor total."}},
      {"LEVEL_HINT_PATTERNS",
       {"Wanderers and bursts come in shapes; watch the messages.",
        "Errants et éclats arrivent en formes ; lisez les messages.",
        "Vaganti e lampi arrivano in forme; guarda i messaggi.",
        "Wanderer und Blitze kommen in Formen; achte auf die Meldungen.",
        "Errantes y destellos llegan en formas; mira los mensajes."}},
      {"LEVEL_HINT_SEEKERS",
       {"Every kind of seeker hunts you at once.", "Tous les chasseurs vous traquent à la fois.",
        "Tutti i cacciatori ti braccano insieme.", "Alle Jäger sind zugleich hinter dir her.",
        "Todos los cazadores te persiguen a la vez."}},
      {"LEVEL_HINT_CROWD",
       {"Break the tethers and rings to send waves through the crowd.",
        "Brisez liens et anneaux pour lancer des vagues dans la foule.",
        "Spezza legami e anelli per mandare onde nella folla.",
        "Zerbrich Bänder und Ringe, um Wellen durch die Menge zu schicken.",
        "Rompe lazos y anillos para lanzar olas entre la multitud."}},
      {"LEVEL_HINT_GUARDS",
       {"Guards cling, stun and copy themselves: strike first.",
        "Les gardes s'accrochent, étourdissent et se copient : frappez d'abord.",
        "Le guardie si aggrappano, stordiscono e si copiano: colpisci per primo.",
        "Wachen klammern, betäuben und vervielfältigen sich: schlag zuerst zu.",
        "Los guardias se aferran, aturden y se copian: golpea primero."}},
      {"LEVEL_HINT_SPAWNER",
       {"Spawners keep sending more: take them down quickly.",
        "Les générateurs en envoient toujours plus : détruisez-les vite.",
        "I generatori ne mandano sempre altri: abbattili in fretta.",
        "Erzeuger schicken immer mehr: schalte sie schnell aus.",
        "Los generadores envían cada vez más: derríbalos rápido."}},
      {"LEVEL_HINT_HELD",
       {"Pick a consumable before the round begins.", "Choisissez un consommable avant le début de la manche.",
        "Scegli un consumabile prima dell'inizio del turno.", "Wähle vor Rundenbeginn ein Verbrauchsgut.",
        "Elige un consumible antes de que empiece la ronda."}},
  };
  // The last addition to the first file; it holds its full set of rows from here on. The hints
  // come after ITEM_OPENS_AFTER and LEVEL_DESCRIPTION, which were appended one at a time between
  // the two lists.
  gui.rows.insert(gui.rows.end(), hints.begin(), hints.end());

  // The second table starts again with no rows and with its own copy of the same headings, so its
  // columns line up with those of the first file.
  TextFile messages{kTextFileSecond, headings, {}};
  // Again an assignment, so it must stay ahead of the inserts below. Long texts are split over
  // several adjacent string literals, which the compiler joins into one value: a comma put between
  // two such pieces would turn them into two values and shift the languages after them. The
  // INFO_A0 to INFO_A5 rows repeat their English text in each column to keep the count at five.
  messages.rows = {
      {"SAVE_NOTICE_SAVING",
       {"Saving. Please do not close the game.", "Sauvegarde en cours. Veuillez ne pas fermer le jeu.",
        "Salvataggio in corso. Non chiudere il gioco.", "Speichern. Bitte das Spiel nicht schließen.",
        "Guardando. No cierres el juego."}},
      {"SAVE_NOTICE_LOADING",
       {"Loading, please wait...", "Chargement, veuillez patienter...", "Caricamento, attendere...",
        "Laden, bitte warten...", "Cargando, espera..."}},
      {"DIALOG_OK", {"OK", "OK", "OK", "OK", "Aceptar"}},
      // The exit dialog's title is also a joined player's hint on the local
      // join: B leaves.
      {"EXIT_CONFIRM_TITLE", {"Leave", "Quitter", "Esci", "Verlassen", "Salir"}},
      {"EXIT_CONFIRM_TEXT",
       {"Close the game?", "Fermer le jeu ?", "Chiudere il gioco?", "Das Spiel schließen?", "¿Cerrar el juego?"}},
      {"STORAGE_REMOVED_TITLE",
       {"Cannot save", "Sauvegarde impossible", "Impossibile salvare", "Speichern nicht möglich",
        "No se puede guardar"}},
      {"STORAGE_REMOVED_TEXT",
       {"The save folder cannot be written to (read-only or full). Progress cannot be saved.",
        "Le dossier de sauvegarde n'accepte aucune écriture (lecture seule ou plein). La progression ne peut pas "
        "être sauvegardée.",
        "Impossibile scrivere nella cartella dei salvataggi (sola lettura o piena). I progressi non possono essere "
        "salvati.",
        "Der Speicherordner ist nicht beschreibbar (schreibgeschützt oder voll). Der Fortschritt kann nicht "
        "gespeichert werden.",
        "No se puede escribir en la carpeta de guardado (solo lectura o llena). No se puede guardar el progreso."}},
      {"STORAGE_REMOVED_CONTINUE",
       {"Continue without saving", "Continuer sans sauvegarder", "Continua senza salvare",
        "Ohne Speichern fortfahren", "Continuar sin guardar"}},
      {"STORAGE_REMOVED_RESTART",
       {"Return to the start", "Retour au début", "Torna all'inizio", "Zurück zum Anfang", "Volver al inicio"}},
      {"PROFILE_ERROR_TITLE",
       {"Saved game", "Sauvegarde", "Salvataggio", "Spielstand", "Partida guardada"}},
      {"PROFILE_ERROR_DAMAGED",
       {"Your saved game is damaged and cannot be loaded. It stays as it is until a new save replaces it.",
        "Votre sauvegarde est endommagée et ne peut pas être chargée. Elle reste telle quelle jusqu'à ce qu'une "
        "nouvelle sauvegarde la remplace.",
        "Il salvataggio è danneggiato e non può essere caricato. Resta com'è finché un nuovo salvataggio non lo "
        "sostituisce.",
        "Dein Spielstand ist beschädigt und kann nicht geladen werden. Er bleibt, wie er ist, bis ein neuer "
        "Spielstand ihn ersetzt.",
        "Tu partida guardada está dañada y no se puede cargar. Se queda como está hasta que una nueva partida la "
        "sustituya."}},
      {"PROFILE_ERROR_UNREADABLE",
       {"Your saved game could not be read from the save folder.",
        "Votre sauvegarde n'a pas pu être lue dans le dossier de sauvegarde.",
        "Non è stato possibile leggere il salvataggio dalla cartella dei salvataggi.",
        "Dein Spielstand konnte nicht aus dem Speicherordner gelesen werden.",
        "No se ha podido leer la partida guardada de la carpeta de guardado."}},
      {"PROFILE_ERROR_REFUSED",
       {"Your saved game cannot be used.", "Votre sauvegarde ne peut pas être utilisée.",
        "Il salvataggio non può essere usato.", "Dein Spielstand kann nicht verwendet werden.",
        "Tu partida guardada no se puede usar."}},
      {"PROFILE_ERROR_FRESH",
       {"Start a new saved game", "Commencer une nouvelle sauvegarde", "Inizia un nuovo salvataggio",
        "Neuen Spielstand beginnen", "Empezar una nueva partida guardada"}},
      {"PROFILE_ERROR_RETRY", {"Try again", "Réessayer", "Riprova", "Erneut versuchen", "Reintentar"}},
      {"PROFILE_NOTICE_TITLE",
       {"Saved game", "Sauvegarde", "Salvataggio", "Spielstand", "Partida guardada"}},
      {"PROFILE_NOTICE_TEXT",
       {"Your saved game could not be loaded. Sign in again to go on.",
        "Votre sauvegarde n'a pas pu être chargée. Reconnectez-vous pour continuer.",
        "Non è stato possibile caricare il salvataggio. Accedi di nuovo per continuare.",
        "Dein Spielstand konnte nicht geladen werden. Melde dich erneut an, um fortzufahren.",
        "No se ha podido cargar la partida guardada. Vuelve a iniciar sesión para continuar."}},
      {"SIGNIN_PROMPT_WAIT",
       {"Press A to start", "Appuyez sur A pour commencer", "Premi A per iniziare", "Drücke A zum Starten",
        "Pulsa A para empezar"}},
      {"SIGNIN_PROMPT_PRESS",
       {"Press A on your controller", "Appuyez sur A sur votre manette", "Premi A sul controller",
        "Drücke A auf deinem Controller", "Pulsa A en tu mando"}},
      {"SIGNIN_FIXED_TEXT",
       {"Demo version", "Version de démonstration", "Versione dimostrativa", "Demoversion", "Versión de demostración"}},
      {"NOTICE_TITLE", {"Notice", "Avis", "Avviso", "Hinweis", "Aviso"}},
      {"OPTION_LAYOUT", {"Controls", "Commandes", "Comandi", "Steuerung", "Controles"}},
      {"JOIN_PRESENT", {"Press A to join", "Appuyez sur A pour rejoindre", "Premi A per unirti", "Drücke A zum Beitreten",
                        "Pulsa A para unirte"}},
      {"JOIN_NO_PAD", {"Connect a controller", "Branchez une manette", "Collega un controller", "Schließe einen Controller an",
                       "Conecta un mando"}},
      {"JOIN_JOINED", {"Ready", "Prêt", "Pronto", "Bereit", "Listo"}},
      {"JOIN_START", {"Continue", "Continuer", "Continua", "Weiter", "Continuar"}},
      {"JOIN_WAIT", {"Waiting for players", "En attente de joueurs", "In attesa di giocatori", "Warte auf Spieler",
                     "Esperando jugadores"}},
      {"INFO_TITLE_BASICS", {"How to play", "Comment jouer", "Come giocare", "Spielanleitung", "Cómo jugar"}},
      {"INFO_TITLE_KINDS", {"Your items", "Vos objets", "I tuoi oggetti", "Deine Objekte", "Tus objetos"}},
      {"INFO_A0_TEXT", {"First badge: finish the level.", "First badge: finish the level.", "First badge: finish the level.", "First badge: finish the level.", "First badge: finish the level."}},
      {"INFO_A1_TEXT", {"Second badge: finish without a hit.", "Second badge: finish without a hit.", "Second badge: finish without a hit.", "Second badge: finish without a hit.", "Second badge: finish without a hit."}},
      {"INFO_A2_TEXT", {"Third badge: reach the target score.", "Third badge: reach the target score.", "Third badge: reach the target score.", "Third badge: reach the target score.", "Third badge: reach the target score."}},
      {"INFO_A3_TEXT", {"Fourth badge: beat the par time.", "Fourth badge: beat the par time.", "Fourth badge: beat the par time.", "Fourth badge: beat the par time.", "Fourth badge: beat the par time."}},
      {"INFO_A4_TEXT", {"Fifth badge: collect every pickup.", "Fifth badge: collect every pickup.", "Fifth badge: collect every pickup.", "Fifth badge: collect every pickup.", "Fifth badge: collect every pickup."}},
      {"INFO_A5_TEXT", {"Sixth badge: clear every wave.", "Sixth badge: clear every wave.", "Sixth badge: clear every wave.", "Sixth badge: clear every wave.", "Sixth badge: clear every wave."}},
      {"INFO_A0_CAPTION", {"Moving", "Moving", "Moving", "Moving", "Moving"}},
      {"INFO_A1_CAPTION", {"Aiming", "Aiming", "Aiming", "Aiming", "Aiming"}},
      {"INFO_A2_CAPTION", {"Shooting", "Shooting", "Shooting", "Shooting", "Shooting"}},
      {"INFO_A3_CAPTION", {"Boosting", "Boosting", "Boosting", "Boosting", "Boosting"}},
      {"INFO_A4_CAPTION", {"Pickups", "Pickups", "Pickups", "Pickups", "Pickups"}},
      {"INFO_A5_CAPTION", {"Scoring", "Scoring", "Scoring", "Scoring", "Scoring"}},
      {"GROUP_CHOICE_4", {"Group 4", "Groupe 4", "Gruppo 4", "Gruppe 4", "Grupo 4"}},
      {"GROUP_CHOICE_5", {"Group 5", "Groupe 5", "Gruppo 5", "Gruppe 5", "Grupo 5"}},
      {"GROUP_CHOICE_6", {"Group 6", "Groupe 6", "Gruppo 6", "Gruppe 6", "Grupo 6"}},
      {"SETTINGS_VOLUME", {"Volume", "Volume", "Volume", "Lautstärke", "Volumen"}},
      {"SETTINGS_VIEW", {"Display", "Affichage", "Schermo", "Anzeige", "Pantalla"}},
      {"MENU_LOCAL_JOIN", {"Play together", "Jouer ensemble", "Gioca insieme", "Zusammen spielen", "Jugar juntos"}},
      {"MENU_BLOCKS", {"Blocks", "Blocs", "Blocchi", "Blöcke", "Bloques"}},
      {"MENU_INFO_BASICS", {"How to play", "Comment jouer", "Come si gioca", "So wird gespielt", "Cómo jugar"}},
      {"MENU_INFO_KINDS", {"Who is who", "Qui est qui", "Chi è chi", "Wer ist wer", "Quién es quién"}},
      {"TEXT_BLOCK_ARENA", {"Arena", "Arène", "Arena", "Arena", "Arena"}},
      {"TEXT_BLOCK_GARDEN", {"Garden", "Jardin", "Giardino", "Garten", "Jardín"}},
      {"TEXT_BLOCK_TOWER", {"Tower", "Tour", "Torre", "Turm", "Torre"}},
      {"SLIDER_FIRST", {"Brightness", "Luminosité", "Luminosità", "Helligkeit", "Brillo"}},
      {"SLIDER_SECOND", {"Contrast", "Contraste", "Contrasto", "Kontrast", "Contraste"}},
      {"OPTIONS_TITLE", {"Options", "Options", "Opzioni", "Optionen", "Opciones"}},
      {"OPTIONS_CAPTION", {"Play style", "Style de jeu", "Stile di gioco", "Spielstil", "Estilo de juego"}},
      {"OPTIONS_PREVIOUS", {"Previous", "Précédent", "Precedente", "Zurück", "Anterior"}},
      {"OPTIONS_NEXT", {"Next", "Suivant", "Successivo", "Weiter", "Siguiente"}},
      {"OPTIONS_CHECK_FIRST", {"Vibration", "Vibration", "Vibrazione", "Vibration", "Vibración"}},
      {"OPTIONS_CHECK_SECOND", {"Hints", "Astuces", "Suggerimenti", "Hinweise", "Consejos"}},
      {"LAYOUT_MOVE", {"Move", "Déplacer", "Muovi", "Bewegen", "Mover"}},
      {"LAYOUT_FIRE", {"Fire", "Tirer", "Spara", "Feuern", "Disparar"}},
      {"LAYOUT_AIM", {"Aim", "Viser", "Mira", "Zielen", "Apuntar"}},
      {"LAYOUT_BOOST", {"Boost", "Accélérer", "Spinta", "Schub", "Impulso"}},
      {"LAYOUT_AIM_STICK", {"Aim (stick)", "Viser (stick)", "Mira (levetta)", "Zielen (Stick)", "Apuntar (palanca)"}},
      {"LAYOUT_BOOST_TRIGGER",
       {"Boost (trigger)", "Accélérer (gâchette)", "Spinta (grilletto)", "Schub (Trigger)", "Impulso (gatillo)"}},
      {"LAYOUT_BOTH", {"Aim and boost", "Viser et accélérer", "Mira e spinta", "Zielen und Schub", "Apuntar e impulso"}},
      {"LAYOUT_CHOICE_A", {"Controls: standard", "Commandes : standard", "Comandi: standard", "Steuerung: Standard",
                           "Controles: estándar"}},
      {"LAYOUT_CHOICE_B", {"Controls: swapped", "Commandes : inversées", "Comandi: invertiti", "Steuerung: getauscht",
                           "Controles: invertidos"}},
      {"NOTICE_STORAGE",
       {"Checking the save folder...", "Vérification du dossier de sauvegarde...",
        "Controllo della cartella dei salvataggi...", "Speicherordner wird geprüft...",
        "Comprobando la carpeta de guardado..."}},
      {"NOTICE_WAIT", {"Please wait...", "Veuillez patienter...", "Attendere...", "Bitte warten...", "Espera..."}},
      {"NOTICE_TEXT",
       {"The game saves your progress automatically.", "Le jeu sauvegarde votre progression automatiquement.",
        "Il gioco salva i progressi automaticamente.", "Das Spiel speichert deinen Fortschritt automatisch.",
        "El juego guarda tu progreso automáticamente."}},
      {"CONTENT_REMOVED_TITLE",
       {"Content removed", "Contenu retiré", "Contenuto rimosso", "Inhalt entfernt", "Contenido extraído"}},
      {"CONTENT_REMOVED_TEXT",
       {"Downloaded content is no longer in its folder. The game returns to the start.",
        "Le contenu téléchargé n'est plus dans son dossier. Le jeu revient au début.",
        "Il contenuto scaricato non è più nella sua cartella. Il gioco torna all'inizio.",
        "Heruntergeladene Inhalte sind nicht mehr in ihrem Ordner. Das Spiel kehrt zum Anfang zurück.",
        "El contenido descargado ya no está en su carpeta. El juego vuelve al inicio."}},
      {"CONTENT_DAMAGED_TITLE",
       {"Damaged content", "Contenu endommagé", "Contenuto danneggiato", "Beschädigte Inhalte",
        "Contenido dañado"}},
      {"CONTENT_DAMAGED_TEXT",
       {"The content \"%s\" is damaged and cannot be used.", "Le contenu « %s » est endommagé et inutilisable.",
        "Il contenuto \"%s\" è danneggiato e non può essere usato.",
        "Der Inhalt \"%s\" ist beschädigt und kann nicht verwendet werden.",
        "El contenido \"%s\" está dañado y no se puede usar."}},
      {"PAUSE_HOLD_RESUME",
       {"Resume in a moment", "Reprendre dans un instant", "Riprendi tra un attimo", "Gleich weiterspielen",
        "Reanudar en un momento"}},
      {"ITEM_PLAY_SETTINGS", {"Settings", "Réglages", "Impostazioni", "Einstellungen", "Ajustes"}},
      {"MENU_SAVING", {"Saving", "Sauvegarde", "Salvataggio", "Speichern", "Guardado"}},
      {"MENU_COMMANDS", {"Commands", "Commandes", "Comandi", "Befehle", "Comandos"}},
  };
  // The dialogs' and notices' fixed texts. The online log's lines take the
  // notification's name as their one argument.
  const std::vector<TextRow> dialogs = {
      // The economy's dialogs, the continue offer and the consumables.
      {"ENTRY_SHOP_TITLE", {"Entries", "Profils", "Profili", "Profile", "Perfiles"}},
      // The two currencies by name, the balance's word, and how a locked
      // entry opens.
      {"ECONOMY_TOKENS", {"rush tokens", "jetons", "gettoni", "Jetons", "fichas"}},
      {"ECONOMY_COINS", {"coins", "pièces", "monete", "Münzen", "monedas"}},
      {"ECONOMY_BALANCE", {"You have", "Vous avez", "Hai", "Du hast", "Tienes"}},
      {"ENTRY_HOW_TO_UNLOCK",
       {"Earn awards in play to open it", "Gagnez des récompenses pour l'ouvrir", "Ottieni premi per aprirlo",
        "Verdiene Auszeichnungen, um es zu öffnen", "Gana premios para abrirlo"}},
      {"ENTRY_UNLOCK", {"Unlock", "Débloquer", "Sblocca", "Freischalten", "Desbloquear"}},
      {"ENTRY_LOCKED", {"Locked", "Verrouillé", "Bloccato", "Gesperrt", "Bloqueado"}},
      {"ENTRY_EXCLUDED",
       {"Not for this level", "Pas pour ce niveau", "Non per questo livello", "Nicht für dieses Level",
        "No para este nivel"}},
      {"ENTRY_UPGRADE", {"Upgrade", "Améliorer", "Migliora", "Verbessern", "Mejorar"}},
      {"ENTRY_TOP_LEVEL", {"Top level", "Niveau maximal", "Livello massimo", "Höchste Stufe", "Nivel máximo"}},
      {"ENTRY_CHOOSE", {"Choose", "Choisir", "Scegli", "Wählen", "Elegir"}},
      {"ENTRY_CHOSEN", {"Chosen", "Choisi", "Scelto", "Gewählt", "Elegido"}},
      {"ENTRY_FINISH_NOW", {"Finish now", "Terminer", "Completa ora", "Sofort fertig", "Terminar ya"}},
      {"ENTRY_LEVEL", {"Level", "Niveau", "Livello", "Stufe", "Nivel"}},
      {"ENTRY_LAST_LEVEL", {"Last level reached", "Dernier niveau atteint", "Ultimo livello raggiunto",
                            "Letzte Stufe erreicht", "Último nivel alcanzado"}},
      {"ENTRY_LEVEL_UP", {"Level up", "Monter de niveau", "Sali di livello", "Stufe aufsteigen", "Subir de nivel"}},
      {"ENTRY_NOT_AVAILABLE", {"Not available", "Indisponible", "Non disponibile", "Nicht verfügbar", "No disponible"}},
      {"ENTRY_LEVELLING", {"Levelling up", "Montée de niveau", "Salita di livello", "Stufenaufstieg", "Subiendo de nivel"}},
      {"ENTRY_RUNNING", {"Unlocking", "Déblocage", "Sblocco", "Wird freigeschaltet", "Desbloqueando"}},
      {"ENTRY_TIME_LEFT", {"Time left", "Temps restant", "Tempo rimasto", "Restzeit", "Tiempo restante"}},
      {"ENTRY_READY_IN", {"Ready in", "Prêt dans", "Pronto tra", "Bereit in", "Listo en"}},
      // The busy-entry dialog: its title is looked up by the key the first
      // row gives; the two lines take the entries' names.
      {"ENTRY_BUSY_TITLE",
       {"ENTRY_BUSY_CAPTION", "ENTRY_BUSY_CAPTION", "ENTRY_BUSY_CAPTION", "ENTRY_BUSY_CAPTION", "ENTRY_BUSY_CAPTION"}},
      {"ENTRY_BUSY_CAPTION", {"One level-up at a time", "Une montée de niveau à la fois",
                              "Una salita di livello alla volta", "Nur ein Aufstieg zugleich",
                              "Una subida de nivel a la vez"}},
      {"ENTRY_BUSY_WAITS", {"%s can level up once %s is done.", "%s pourra monter de niveau quand %s aura fini.",
                            "%s potrà salire di livello quando %s avrà finito.",
                            "%s kann aufsteigen, sobald %s fertig ist.", "%s podrá subir de nivel cuando %s termine."}},
      {"ENTRY_BUSY_FINISH", {"Finish the level-up of %s now?", "Terminer maintenant la montée de niveau de %s ?",
                             "Completare ora la salita di livello di %s?", "Den Aufstieg von %s jetzt abschließen?",
                             "¿Terminar ya la subida de nivel de %s?"}},
      {"ITEM_SHOP_TITLE", {"Items", "Objets", "Oggetti", "Gegenstände", "Objetos"}},
      {"ITEM_USE", {"Use", "Utiliser", "Usa", "Benutzen", "Usar"}},
      {"ITEM_PRICE", {"Price", "Prix", "Prezzo", "Preis", "Precio"}},
      {"ITEM_TOP_LEVEL", {"Highest level", "Niveau maximal", "Livello massimo", "Höchste Stufe", "Nivel máximo"}},
      {"ITEM_OWNED", {"Owned", "Possédé", "Posseduto", "Im Besitz", "En propiedad"}},
      {"ITEM_LOCKED", {"Not yet available", "Pas encore disponible", "Non ancora disponibile", "Noch nicht verfügbar",
                       "Aún no disponible"}},
      {"ITEM_NAME_0", {"Shield", "Bouclier", "Scudo", "Schild", "Escudo"}},
      {"ITEM_NAME_1", {"Magnet", "Aimant", "Magnete", "Magnet", "Imán"}},
      {"ITEM_NAME_2", {"Booster", "Propulseur", "Propulsore", "Verstärker", "Propulsor"}},
      {"ITEM_NAME_3", {"Radar", "Radar", "Radar", "Radar", "Radar"}},
      {"ITEM_NAME_4", {"Armour", "Armure", "Armatura", "Panzer", "Armadura"}},
      {"ITEM_NAME_5", {"Beacon", "Balise", "Faro", "Leuchtfeuer", "Baliza"}},
      {"ITEM_TEXT_0", {"Takes one hit for you.", "Encaisse un coup pour vous.", "Assorbe un colpo per te.",
                       "Fängt einen Treffer ab.", "Absorbe un golpe por ti."}},
      {"ITEM_TEXT_1", {"Pulls pickups closer.", "Attire les bonus.", "Attira i bonus.", "Zieht Boni heran.",
                       "Atrae los objetos."}},
      {"ITEM_TEXT_2", {"Moves you faster.", "Vous rend plus rapide.", "Ti rende più veloce.", "Macht dich schneller.",
                       "Te hace más rápido."}},
      {"ITEM_TEXT_3", {"Shows what comes next.", "Montre ce qui arrive.", "Mostra cosa arriva.", "Zeigt, was kommt.",
                       "Muestra lo que viene."}},
      {"ITEM_TEXT_4", {"Softens every hit.", "Adoucit chaque coup.", "Attutisce ogni colpo.", "Dämpft jeden Treffer.",
                       "Suaviza cada golpe."}},
      {"ITEM_TEXT_5", {"Calls help at the start.", "Appelle de l'aide au départ.", "Chiama aiuto all'inizio.",
                       "Ruft zu Beginn Hilfe.", "Pide ayuda al empezar."}},
      {"ENTRY_NAME_0", {"Runner", "Coureur", "Corridore", "Läufer", "Corredor"}},
      {"ENTRY_NAME_1", {"Guard", "Garde", "Guardia", "Wächter", "Guardia"}},
      {"ENTRY_NAME_2", {"Scout", "Éclaireur", "Esploratore", "Späher", "Explorador"}},
      {"ENTRY_NAME_3", {"Striker", "Attaquant", "Attaccante", "Stürmer", "Delantero"}},
      {"ENTRY_NAME_4", {"Keeper", "Gardien", "Custode", "Hüter", "Guardián"}},
      {"ENTRY_NAME_5", {"Pilot", "Pilote", "Pilota", "Pilot", "Piloto"}},
      {"ENTRY_TEXT_0",
       {"Moves faster across the field.", "Se déplace plus vite sur le terrain.", "Si muove più veloce sul campo.",
        "Bewegt sich schneller über das Feld.", "Se mueve más rápido por el campo."}},
      {"ENTRY_TEXT_1", {"Takes less damage from hits.", "Subit moins de dégâts.", "Subisce meno danni dai colpi.",
                        "Nimmt weniger Schaden.", "Recibe menos daño."}},
      {"ENTRY_TEXT_2",
       {"Sees pickups from further away.", "Repère les bonus de plus loin.", "Vede i bonus da più lontano.",
        "Sieht Extras aus größerer Entfernung.", "Ve los objetos desde más lejos."}},
      {"ENTRY_TEXT_3", {"Fires harder shots.", "Tire plus fort.", "Spara colpi più potenti.", "Schießt kräftiger.",
                        "Dispara con más fuerza."}},
      {"ENTRY_TEXT_4",
       {"Holds on to the combo longer.", "Garde le combo plus longtemps.", "Mantiene la combo più a lungo.",
        "Hält die Kombo länger.", "Mantiene el combo más tiempo."}},
      {"ENTRY_TEXT_5",
       {"Turns more sharply.", "Vire plus serré.", "Sterza più stretto.", "Wendet enger.", "Gira más cerrado."}},
      {"ALLOWANCE_TITLE", {"Out of plays", "Plus de parties", "Partite esaurite", "Keine Spiele mehr", "Sin partidas"}},
      {"ALLOWANCE_HEADER",
       {"New plays in", "Nouvelles parties dans", "Nuove partite tra", "Neue Spiele in", "Nuevas partidas en"}},
      {"ALLOWANCE_FRIENDS", {"Ask friends", "Demander à des amis", "Chiedi agli amici", "Freunde fragen",
                             "Pedir a amigos"}},
      {"SHORTFALL_RUSH_TITLE",
       {"Not enough rush", "Pas assez de jetons", "Gettoni insufficienti", "Nicht genug Jetons", "Fichas insuficientes"}},
      {"SHORTFALL_RUSH_TEXT",
       {"You have too few rush tokens for this.", "Vous n'avez pas assez de jetons pour cela.",
        "Non hai abbastanza gettoni per questo.", "Du hast dafür zu wenige Jetons.",
        "No tienes suficientes fichas para esto."}},
      {"SHORTFALL_COIN_TITLE",
       {"Not enough coins", "Pas assez de pièces", "Monete insufficienti", "Nicht genug Münzen", "Monedas insuficientes"}},
      {"SHORTFALL_COIN_TEXT",
       {"You have too few coins for this.", "Vous n'avez pas assez de pièces pour cela.",
        "Non hai abbastanza monete per questo.", "Du hast dafür zu wenige Münzen.",
        "No tienes suficientes monedas para esto."}},
      {"SHORTFALL_CLOSE", {"OK", "OK", "OK", "OK", "Aceptar"}},
      {"SHORTFALL_CONSUMABLE_TITLE",
       {"Not enough rush", "Pas assez de jetons", "Gettoni insufficienti", "Nicht genug Jetons", "Fichas insuficientes"}},
      {"PURCHASE_TITLE", {"Buy now", "Acheter", "Compra ora", "Jetzt kaufen", "Comprar ahora"}},
      {"CONTINUE_TITLE", {"Keep playing?", "Continuer ?", "Continuare?", "Weiterspielen?", "¿Seguir jugando?"}},
      {"CONTINUE_BUY", {"Continue", "Continuer", "Continua", "Weiterspielen", "Continuar"}},
      {"SLOT_NO_NAME", {"(none)", "(aucun)", "(nessuno)", "(keiner)", "(ninguno)"}},
      {"SLOT_DIALOG_TITLE", {"Assignments", "Attributions", "Assegnazioni", "Belegung", "Asignaciones"}},
      {"SLOT_WAIT", {"Changing the entry...", "Modification...", "Modifica in corso...", "Eintrag wird geändert...",
                     "Cambiando la entrada..."}},
      {"SLOT_FAILED", {"The entry could not be changed.", "L'entrée n'a pas pu être modifiée.",
                       "Impossibile modificare la voce.", "Der Eintrag konnte nicht geändert werden.",
                       "No se pudo cambiar la entrada."}},
      {"SLOT_INFO_ROW", {"About assignments", "À propos", "Informazioni", "Über die Belegung", "Acerca de"}},
      {"SLOT_INFO_TEXT", {"Choose an entry to give it the next name your profile holds.",
                          "Choisissez une entrée pour lui donner le nom suivant de votre profil.",
                          "Scegli una voce per darle il nome successivo del tuo profilo.",
                          "Wähle einen Eintrag, um ihm den nächsten Namen deines Profils zu geben.",
                          "Elige una entrada para darle el siguiente nombre de tu perfil."}},
      {"SLOT_LIST_LEAVE", {"Back", "Retour", "Indietro", "Zurück", "Volver"}},
      {"SLOT_LIST_DONE", {"Save and leave", "Enregistrer et quitter", "Salva ed esci", "Speichern und zurück",
                          "Guardar y salir"}},
      {"CONTINUE_SCORE", {"Your score", "Votre score", "Il tuo punteggio", "Deine Punkte", "Tu puntuación"}},
      {"CONSUMABLE_BUY_LABEL", {"Buy", "Acheter", "Compra", "Kaufen", "Comprar"}},
      {"CONSUMABLE_BUY_BUTTON", {"Buy", "Acheter", "Compra", "Kaufen", "Comprar"}},
      {"CONSUMABLE_OWNED", {"Owned", "Possédé", "Posseduto", "Vorhanden", "En tu poder"}},
      {"CONSUMABLE_NONE",
       {"Choose one for this play.", "Choisissez-en un pour cette partie.", "Scegline uno per questa partita.",
        "Wähle eines für dieses Spiel.", "Elige uno para esta partida."}},
      {"CONSUMABLE_CHOSEN", {"Chosen", "Choisi", "Scelto", "Gewählt", "Elegido"}},
      {"CONSUMABLE_NAME_0", {"Extra life", "Vie en plus", "Vita extra", "Extraleben", "Vida extra"}},
      {"CONSUMABLE_NAME_1", {"Extra time", "Temps en plus", "Tempo extra", "Extrazeit", "Tiempo extra"}},
      {"CONSUMABLE_NAME_2", {"Bonus points", "Points bonus", "Punti bonus", "Bonuspunkte", "Puntos extra"}},
      {"CONSUMABLE_NAME_3", {"Two lives", "Deux vies", "Due vite", "Zwei Leben", "Dos vidas"}},
      {"CONSUMABLE_NAME_4", {"Double time", "Temps double", "Tempo doppio", "Doppelte Zeit", "Tiempo doble"}},
      {"CONSUMABLE_NAME_5", {"Double points", "Points doubles", "Punti doppi", "Doppelte Punkte", "Puntos dobles"}},
      {"CONSUMABLE_TEXT_0",
       {"Start with one more life.", "Commencez avec une vie de plus.", "Inizia con una vita in più.",
        "Beginne mit einem Leben mehr.", "Empieza con una vida más."}},
      {"CONSUMABLE_TEXT_1",
       {"Start with more time.", "Commencez avec plus de temps.", "Inizia con più tempo.", "Beginne mit mehr Zeit.",
        "Empieza con más tiempo."}},
      {"CONSUMABLE_TEXT_2",
       {"Start with bonus points.", "Commencez avec des points bonus.", "Inizia con punti bonus.",
        "Beginne mit Bonuspunkten.", "Empieza con puntos extra."}},
      {"CONSUMABLE_TEXT_3",
       {"Start with two more lives.", "Commencez avec deux vies de plus.", "Inizia con due vite in più.",
        "Beginne mit zwei Leben mehr.", "Empieza con dos vidas más."}},
      {"CONSUMABLE_TEXT_4",
       {"Start with twice the extra time.", "Commencez avec deux fois plus de temps.",
        "Inizia con il doppio del tempo extra.", "Beginne mit doppelter Extrazeit.",
        "Empieza con el doble de tiempo extra."}},
      {"CONSUMABLE_TEXT_5",
       {"Start with twice the bonus points.", "Commencez avec deux fois plus de points bonus.",
        "Inizia con il doppio dei punti bonus.", "Beginne mit doppelten Bonuspunkten.",
        "Empieza con el doble de puntos extra."}},
      {"DIALOG_NOTICE_TITLE", {"Notice", "Avis", "Avviso", "Hinweis", "Aviso"}},
      {"DIALOG_CLOSE", {"Close", "Fermer", "Chiudi", "Schließen", "Cerrar"}},
      {"DIALOG_BACK", {"Back", "Retour", "Indietro", "Zurück", "Atrás"}},
      {"ONLINE_LOG_CONNECTED",
       {"%s is online.", "%s est en ligne.", "%s è online.", "%s ist online.", "%s está en línea."}},
      {"ONLINE_LOG_DISCONNECTED",
       {"%s went offline.", "%s s'est déconnecté.", "%s è offline.", "%s ist offline.", "%s se ha desconectado."}},
      {"ONLINE_LOG_NOTICE", {"Notice: %s", "Avis : %s", "Avviso: %s", "Hinweis: %s", "Aviso: %s"}},
      {"ONLINE_LOG_JOINED",
       {"%s joined.", "%s a rejoint la partie.", "%s si è unito.", "%s ist beigetreten.", "%s se ha unido."}},
      {"ONLINE_LOG_LEFT", {"%s left.", "%s est parti.", "%s è uscito.", "%s ist gegangen.", "%s se ha ido."}},
      {"RESTART_CONFIRM_TITLE", {"Restart", "Recommencer", "Ricomincia", "Neu starten", "Reiniciar"}},
      {"RESTART_CONFIRM_TEXT",
       {"Restart this game?", "Recommencer cette partie ?", "Ricominciare la partita?", "Dieses Spiel neu starten?",
        "¿Reiniciar esta partida?"}},
      {"RESULT_NOTICE_TITLE", {"News", "Nouvelles", "Novità", "Neuigkeiten", "Novedades"}},
      {"FRAMED_NOTICE_TEXT",
       {"Checking saved data...", "Vérification des données...", "Verifica dei dati...", "Daten werden geprüft...",
        "Comprobando los datos..."}},
      {"FLOW_NOTICE_A_TEXT",
       {"The other players have left.", "Les autres joueurs sont partis.", "Gli altri giocatori sono usciti.",
        "Die anderen Spieler sind gegangen.", "Los demás jugadores se han ido."}},
      // The lists' status lines, the item callout's rows, the dialogs'
      // standard message and the record rows' second heading.
      {"LIST_STATUS_LOADING", {"Loading...", "Chargement...", "Caricamento...", "Laden...", "Cargando..."}},
      {"LIST_STATUS_UNAVAILABLE",
       {"Not available.", "Indisponible.", "Non disponibile.", "Nicht verfügbar.", "No disponible."}},
      {"LINK_LOST_TITLE",
       {"Connection lost", "Connexion perdue", "Connessione persa", "Verbindung verloren", "Conexión perdida"}},
      {"LINK_LOST_TEXT",
       {"The link to the online game was lost.", "La liaison avec la partie en ligne a été perdue.",
        "Il collegamento alla partita online è stato perso.", "Die Verbindung zum Online-Spiel ging verloren.",
        "Se ha perdido el enlace con la partida en línea."}},
      {"LINK_LOST_LEAVE",
       {"Leave the game", "Quitter la partie", "Abbandona la partita", "Spiel verlassen", "Abandonar la partida"}},
      {"LINK_LOST_STAY", {"Carry on", "Continuer", "Continua", "Weiter", "Continuar"}},
      {"PLAY_BONUS_TIME", {"Extra time!", "Temps bonus !", "Tempo extra!", "Extrazeit!", "¡Tiempo extra!"}},
      {"PLAY_VALUE_SENT", {"Sent to the rivals!", "Envoyé aux rivaux !", "Inviato ai rivali!", "An die Gegner geschickt!", "¡Enviado a los rivales!"}},
      // The in-play HUD: the top-left caption of a play together, the award
      // panel's text once every goal is reached, and a player card's text
      // while its player is out of play.
      {"HUD_TOGETHER_CAPTION",
       {"Play together", "Jouer ensemble", "Gioca insieme", "Zusammen spielen", "Jugar juntos"}},
      {"HUD_GOALS_REACHED", {"All reached", "Tous atteints", "Tutti raggiunti", "Alle erreicht", "Todos logrados"}},
      {"HUD_PLAYER_OUT", {"Out", "Hors jeu", "Fuori", "Raus", "Fuera"}},
      {"PAUSE_CHOICE_TITLE", {"Signed out", "Déconnecté", "Disconnesso", "Abgemeldet", "Sesión cerrada"}},
      {"PAUSE_CHOICE_TEXT",
       {"The player was signed out. The game is paused.", "Le joueur a été déconnecté. La partie est en pause.",
        "Il giocatore è stato disconnesso. La partita è in pausa.",
        "Der Spieler wurde abgemeldet. Das Spiel ist angehalten.",
        "Se ha cerrado la sesión del jugador. La partida está en pausa."}},
      {"PAUSE_CHOICE_CONTINUE", {"Continue", "Continuer", "Continua", "Fortsetzen", "Continuar"}},
      {"PAUSE_CHOICE_RESTART",
       {"Back to the start", "Retour au début", "Torna all'inizio", "Zurück zum Anfang", "Volver al inicio"}},
      {"ONLINE_END_TITLE",
       {"Online game ended", "Partie en ligne terminée", "Partita online terminata", "Online-Spiel beendet",
        "Partida en línea terminada"}},
      {"ONLINE_END_TEXT",
       {"The online services were closed.", "Les services en ligne ont été fermés.",
        "I servizi online sono stati chiusi.", "Die Online-Dienste wurden geschlossen.",
        "Se han cerrado los servicios en línea."}},
      {"LIST_STATUS_OFFLINE",
       {"The online service is not available.", "Le service en ligne n'est pas disponible.",
        "Il servizio online non è disponibile.", "Der Online-Dienst ist nicht verfügbar.",
        "El servicio en línea no está disponible."}},
      {"LIST_STATUS_SIGNED_OUT",
       {"Sign in to see this list.", "Connectez-vous pour voir cette liste.", "Accedi per vedere questo elenco.",
        "Melde dich an, um diese Liste zu sehen.", "Inicia sesión para ver esta lista."}},
      {"ONLINE_NOT_SIGNED_IN",
       {"Sign in online to play online.", "Connectez-vous en ligne pour jouer en ligne.",
        "Accedi online per giocare online.", "Melde dich online an, um online zu spielen.",
        "Inicia sesión en línea para jugar en línea."}},
      {"LIST_STATUS_FAILED",
       {"The list could not be read.", "La liste n'a pas pu être lue.", "Impossibile leggere l'elenco.",
        "Die Liste konnte nicht gelesen werden.", "No se ha podido leer la lista."}},
      {"CALLOUT_NO_ENTRY", {"No records yet", "Aucun record", "Ancora nessun record", "Noch keine Rekorde",
                            "Aún no hay récords"}},
      {"CALLOUT_NO_OWN_ENTRY",
       {"No score of yours yet.", "Pas encore de score.", "Ancora nessun punteggio.", "Noch keine eigene Punktzahl.",
        "Aún no tienes puntuación."}},
      {"CALLOUT_OWN_SCORE", {"Best", "Record", "Record", "Bestwert", "Mejor"}},
      {"DIALOG_STANDARD_MESSAGE",
       {"Not open yet.", "Pas encore ouvert.", "Non ancora aperto.", "Noch nicht offen.", "Aún no está abierto."}},
      {"RECORD_SECOND_HEADING", {"Bonus", "Bonus", "Bonus", "Bonus", "Bonificación"}},
      {"FLOW_NOTICE_B_TEXT",
       {"A team has no players left.", "Une équipe n'a plus de joueurs.", "Una squadra non ha più giocatori.",
        "Ein Team hat keine Spieler mehr.", "Un equipo se ha quedado sin jugadores."}},
  };
  // Adds the dialogs behind the first batch. One row is unlike the rest: the texts of
  // ENTRY_BUSY_TITLE are not words to show but the key ENTRY_BUSY_CAPTION, the row right after it,
  // which holds the real title. Translating the first row would break that second step.
  // ENTRY_BUSY_WAITS takes two names, and each translation has its two %s in the same order: first
  // the entry that waits, then the one it waits for.
  messages.rows.insert(messages.rows.end(), dialogs.begin(), dialogs.end());
  // The selection lists, the social hub and its dialogs, the entry list.
  const std::vector<TextRow> social = {
      {"ENTRY_LIST_CAPTION", {"Your entries", "Vos entrées", "Le tue voci", "Deine Einträge", "Tus entradas"}},
      {"SELECTION_ALL", {"Select all", "Tout cocher", "Seleziona tutto", "Alle wählen", "Marcar todo"}},
      {"SELECTION_NONE", {"Select none", "Tout décocher", "Deseleziona tutto", "Keine wählen", "Desmarcar todo"}},
      {"SOCIAL_REQUESTS_CAPTION", {"Requests", "Demandes", "Richieste", "Anfragen", "Solicitudes"}},
      {"SOCIAL_FRIENDS", {"Friends", "Amis", "Amici", "Freunde", "Amigos"}},
      {"SOCIAL_HUB_TITLE",
       {"Play with friends", "Jouer avec des amis", "Gioca con gli amici", "Mit Freunden spielen", "Jugar con amigos"}},
      {"SOCIAL_EVERYONE", {"Everyone", "Tout le monde", "Tutti", "Alle", "Todos"}},
      {"SOCIAL_DAILY_TITLE", {"A new day", "Un nouveau jour", "Un nuovo giorno", "Ein neuer Tag", "Un nuevo día"}},
      {"SOCIAL_DAILY_TEXT",
       {"Tell your friends you are playing today?", "Dire à vos amis que vous jouez aujourd'hui ?",
        "Dire ai tuoi amici che giochi oggi?", "Deinen Freunden sagen, dass du heute spielst?",
        "¿Decir a tus amigos que juegas hoy?"}},
      {"SOCIAL_ONLINE_TEXT",
       {"Sign in online to see your requests.", "Connectez-vous en ligne pour voir vos demandes.",
        "Accedi online per vedere le tue richieste.", "Melde dich online an, um deine Anfragen zu sehen.",
        "Inicia sesión en línea para ver tus solicitudes."}},
      {"SOCIAL_ONLINE_TITLE", {"Online only", "En ligne seulement", "Solo online", "Nur online", "Solo en línea"}},
      {"SOCIAL_ONLINE_OK", {"OK", "OK", "OK", "OK", "Aceptar"}},
  };
  // Appends the selection and social rows after the dialogs. Their texts need no preparation for
  // the file format: the German SOCIAL_DAILY_TEXT and SOCIAL_ONLINE_TEXT each contain a comma and
  // are entered plainly, as text_field adds the quotes when the file is written.
  messages.rows.insert(messages.rows.end(), social.begin(), social.end());
  // The one-time tips.
  const std::vector<TextRow> tips = {
      {"TIP_FIRST_TITLE", {"Welcome", "Bienvenue", "Benvenuto", "Willkommen", "Bienvenido"}},
      {"TIP_FIRST_TEXT",
       {"Tips like this one show once.", "Les astuces comme celle-ci ne s'affichent qu'une fois.",
        "I suggerimenti come questo compaiono una volta sola.", "Tipps wie dieser erscheinen nur einmal.",
        "Los consejos como este solo aparecen una vez."}},
      {"TIP_ITEM_CHOICE_TEXT",
       {"Pick the item to take into play.", "Choisissez l'objet à emporter dans la partie.",
        "Scegli l'oggetto da portare in partita.", "Wähle das Objekt, das du ins Spiel mitnimmst.",
        "Elige el objeto que llevarás a la partida."}},
      {"TIP_ITEM_OWNED_TITLE", {"Your items", "Vos objets", "I tuoi oggetti", "Deine Objekte", "Tus objetos"}},
      {"TIP_ITEM_OWNED_TEXT",
       {"Items you own can be chosen here.", "Les objets que vous possédez se choisissent ici.",
        "Qui si scelgono gli oggetti che possiedi.", "Hier wählst du Objekte, die dir gehören.",
        "Aquí se eligen los objetos que tienes."}},
      {"TIP_SPARE_TITLE", {"Tip", "Astuce", "Suggerimento", "Tipp", "Consejo"}},
      {"TIP_SPARE_TEXT",
       {"This tip shows every time.", "Cette astuce s'affiche à chaque fois.", "Questo suggerimento compare sempre.",
        "Dieser Tipp erscheint jedes Mal.", "Este consejo aparece siempre."}},
      {"TIP_ENTRIES_TEXT",
       {"Unlock an entry with coins, then upgrade it to raise its level.",
        "Débloquez une entrée avec des pièces, puis améliorez-la pour monter son niveau.",
        "Sblocca una voce con le monete, poi migliorala per salire di livello.",
        "Schalte einen Eintrag mit Münzen frei und verbessere ihn, um seine Stufe zu erhöhen.",
        "Desbloquea una entrada con monedas y mejórala para subir su nivel."}},
      {"TIP_ENTRY_UNLOCKED_TEXT",
       {"The entry is unlocked and running.", "L'entrée est débloquée et en cours.",
        "La voce è sbloccata e attiva.", "Der Eintrag ist freigeschaltet und läuft.",
        "La entrada está desbloqueada y en marcha."}},
      {"TIP_ENTRY_UPGRADING_TEXT",
       {"The upgrade takes a while. Pay to finish it at once.",
        "L'amélioration prend du temps. Payez pour la terminer tout de suite.",
        "Il miglioramento richiede tempo. Paga per completarlo subito.",
        "Die Verbesserung dauert. Bezahle, um sie sofort abzuschließen.",
        "La mejora tarda un rato. Paga para terminarla ya."}},
      {"TIP_CONSUMABLE_CHOSEN_TEXT",
       {"The chosen consumable is used in the next play.", "Le consommable choisi sert à la prochaine partie.",
        "Il consumabile scelto si usa nella prossima partita.",
        "Das gewählte Verbrauchsgut wird im nächsten Spiel benutzt.",
        "El consumible elegido se usa en la próxima partida."}},
  };
  // Appends the tips. Of the eight tips only three, TIP_FIRST, TIP_ITEM_OWNED and TIP_SPARE, have
  // a row for a title next to their text; the other five consist of a text row alone. Code that
  // shows a tip cannot count on finding a title under a key built from the tip's name.
  messages.rows.insert(messages.rows.end(), tips.begin(), tips.end());
  // The online rows come from a table of their own and are converted one by one into TextRow, the
  // values being copied from begin to end. However many values a table row has is how many columns
  // it gets here, so that table must hold one per language, in the same order as the rows above.
  // They end the second file.
  for (const OnlineTextRow& row : sample_online_texts)
    messages.rows.push_back({row.key, std::vector<std::string>(std::begin(row.values), std::end(row.values))});

  // Player names keep their case: the sample's are written in capitals, as
  // every other text shows.
  TextFile network{kTextFileThird, headings, {}};
  // The first player's number text is also the first position's signed-out
  // name; it carries its number like the other three.
  network.rows = {{"PLAYER_NAME", {"PLAYER 1", "JOUEUR 1", "GIOCATORE 1", "SPIELER 1", "JUGADOR 1"}}};
  // The prefix of a signed-out position's name, which the number follows.
  network.rows.push_back({"DEFAULT_PLAYER_NAME", {"Player ", "Joueur ", "Giocatore ", "Spieler ", "Jugador "}});
  // Starts at 2 because the first player's row is already in place under a key without a number,
  // PLAYER_NAME. A loop from 1 would add a PLAYER_1_NAME row and not replace that one.
  for (int n = 2; n <= 4; ++n) {
    // The leading space belongs to this piece, so the words below are given without one. It is a
    // string object and not a bare literal, which is what lets the plus signs below join it to the
    // words.
    const std::string d = " " + std::to_string(n);
    // For n = 2 this gives the key PLAYER_2_NAME with the texts "PLAYER 2", "JOUEUR 2", "GIOCATORE
    // 2", "SPIELER 2" and "JUGADOR 2". The number stands in the middle of the key and at the end
    // of the text. After the last pass, n = 4, the third file has five rows: the first player's
    // name, the prefix and these three.
    network.rows.push_back({"PLAYER_" + std::to_string(n) + "_NAME",
                            {"PLAYER" + d, "JOUEUR" + d, "GIOCATORE" + d, "SPIELER" + d, "JUGADOR" + d}});
  }
  // The order of the list is part of the result: a caller that goes by position finds the first
  // file at index 0 and the player names at index 2. The tables are copied into the returned list,
  // so the caller owns them outright and may change them without any effect on a later call.
  return {gui, messages, network};
}

}  // namespace vantor::tools
