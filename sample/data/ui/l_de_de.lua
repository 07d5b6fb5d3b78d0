Zorbelin_DoFile("L_en_US")

addStrings {
    NEW_GAME = "Neues Spiel",
    HOW_TO_PLAY = "Anleitung",
    OPTIONS = "Optionen",
    ABOUT = "Über das Spiel",
    QUIT = "Beenden",
    QUIT_QUESTION = "Erlenfurt verlassen?",
    TAGLINE = "Ein kleines Abenteuer für die Vantgard-Engine",

    CONTINUE = "Weiterspielen",
    LOAD_GAME = "Spiel laden",
    SAVE_GAME = "Spiel speichern",
    LOAD = "Laden",
    SAVE = "Speichern",
    NEW_SAVE = "Ein neuer Spielstand",
    SAVE_NAME = "Name des Spielstands",
    PAUSED_MENU = "Spiel angehalten",
    RETURN_TO_GAME = "Zurück zum Spiel",
    QUIT_TO_TITLE = "Zum Titel",

    DONE = "Fertig",
    CANCEL = "Abbrechen",

    MUSIC = "Musik",
    EFFECTS = "Geräusche",
    VOICES = "Stimmen",
    FULL_SCREEN = "Vollbild",
    FULL_SCREEN_TIP = "Alt+Eingabe tut dasselbe",
    SUBTITLES = "Untertitel",
    SUBTITLES_TIP = "Zeigt, was in Filmen gesagt wird",
    PLAYER_NAME = "Dein Name",
    PLAYER_NAME_TIP = "So sehen ihn andere Spieler",
    LANGUAGE = "Sprache",

    PARTY_LOST = "Hier endet eure Reise",
    LOAD_GAME = "Spiel laden",
    QUIT_TO_TITLE = "Zum Titel",

    LOOT_CONTAINER = "Darin",
    LOOT_PACK = "Gepäck",
    LOOT_HINT = "Ein Klick legt einen Gegenstand hinüber.",
    PARTY_GOLD = "Gold der Gruppe: %d",
    CLOSE = "Schließen",
    NOTHING_ON_GROUND = "In der Nähe liegt nichts am Boden.",
    GROUND_ITEMS = "Gegenstände am Boden in der Nähe",

    PARTY_TOO_LARGE = "Die Gruppe ist zu groß",
    STILL_TO_LEAVE = "Noch zurückzulassen: %d",
    PICK_PARTY_HINT = "Wähle, wer zurückbleiben soll, und bestätige.",
    LEAVE_BEHIND = "Zurücklassen",

    CONSOLE = "Lua",
    COMBAT_LOG = "Kampfbericht",

    NUM_ATTACKS_LABEL = "Angriffe pro Runde",
    PROFICIENCIES_LABEL = "Waffenfertigkeiten",
    FIGHTING_STYLES_LABEL = "Kampfstile",
}
