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
}
